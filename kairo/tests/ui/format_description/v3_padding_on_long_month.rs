fn main() {
    let _ = kairo::macros::format_description!(version = 3, "[month repr:long padding:space]");
}
