fn main() {
    let _ = kairo::macros::time!(0 pm);
}
