fn main() {
    let _ = kairo::macros::utc_datetime!(2024-01-15 13:60);
}
