fn main() {
    let _ = kairo::macros::timestamp!(1.5e3);
}
