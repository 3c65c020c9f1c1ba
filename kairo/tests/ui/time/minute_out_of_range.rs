fn main() {
    let _ = kairo::macros::time!(1:60);
}
