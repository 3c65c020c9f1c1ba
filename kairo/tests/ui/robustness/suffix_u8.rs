fn main() {
    let _ = kairo::macros::time!(12:00u8);
}
