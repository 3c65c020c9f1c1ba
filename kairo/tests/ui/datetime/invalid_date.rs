fn main() {
    let _ = kairo::macros::datetime!(2024-02-30 13:45);
}
