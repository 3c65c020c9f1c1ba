fn main() {
    let _ = kairo::macros::time!(0:00:1.5e3);
}
