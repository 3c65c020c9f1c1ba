fn main() {
    let _ = kairo::macros::timestamp!(2024-01-15 13:45:30 UTC);
}
