fn main() {
    let _ = kairo::macros::format_description!("[year\0]");
}
