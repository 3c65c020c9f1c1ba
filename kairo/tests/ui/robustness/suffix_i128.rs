fn main() {
    let _ = kairo::macros::time!(12i128:00);
}
