fn main() {
    let _ = kairo::macros::time!(12:00:00.5ms);
}
