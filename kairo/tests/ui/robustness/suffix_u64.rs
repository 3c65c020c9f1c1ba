fn main() {
    let _ = kairo::macros::utc_datetime!(2024-01-01 12u64:00);
}
