fn main() {
    let _ = kairo::macros::format_description!(version = 3, "[day \u{10FFFF}:zero]");
}
