fn main() {
    let _ = kairo::macros::timestamp!(+5);
}
