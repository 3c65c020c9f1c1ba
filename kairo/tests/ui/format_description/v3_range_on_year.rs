fn main() {
    let _ = kairo::macros::format_description!(version = 3, "[year range:standard]");
}
