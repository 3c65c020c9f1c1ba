fn main() {
    let _ = kairo::macros::time!(24:00);
}
