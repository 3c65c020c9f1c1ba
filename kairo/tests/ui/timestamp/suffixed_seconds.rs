fn main() {
    let _ = kairo::macros::timestamp!(1700000000i64);
}
