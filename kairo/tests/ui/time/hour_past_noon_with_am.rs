fn main() {
    let _ = kairo::macros::time!(13 am);
}
