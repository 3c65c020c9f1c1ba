fn main() {
    let _ = kairo::macros::format_description!("[ignore count:999999999999999999999999999999999999999999999999999999999999]");
}
