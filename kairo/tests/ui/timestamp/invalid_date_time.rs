fn main() {
    let _ = kairo::macros::timestamp!(2024-13-01 0:00);
}
