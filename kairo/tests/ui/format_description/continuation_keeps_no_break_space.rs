fn main() {
    // Only space, tab and line ends are skipped after the backslash.
    let _ = kairo::macros::format_description!("[hour\
         ]");
}
