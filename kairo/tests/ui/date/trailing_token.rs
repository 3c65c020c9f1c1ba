fn main() {
    let _ = kairo::macros::date!(2024-01-01 12);
}
