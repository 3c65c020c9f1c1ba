fn main() {
    let _ = kairo::macros::format_description!("[foo][");
}
