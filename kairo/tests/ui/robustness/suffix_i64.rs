fn main() {
    let _ = kairo::macros::timestamp!(1_700_000_000i64);
}
