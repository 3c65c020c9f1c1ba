fn main() {
    let _ = kairo::macros::datetime!(2024-01-01 12:00u32);
}
