fn main() {
    let _ = kairo::macros::timestamp!(1e3);
}
