fn main() {
    let _ = kairo::macros::datetime!(2024-01-15 13:45 -5:);
}
