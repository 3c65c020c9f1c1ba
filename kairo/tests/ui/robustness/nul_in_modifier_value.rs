fn main() {
    let _ = kairo::macros::format_description!("[year repr:full\0]");
}
