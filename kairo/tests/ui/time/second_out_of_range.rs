fn main() {
    let _ = kairo::macros::time!(1:00:60.5);
}
