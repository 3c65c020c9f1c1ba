fn main() {
    let _ = kairo::macros::format_description!("[\u{10FFFF}]");
}
