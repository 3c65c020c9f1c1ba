// A description's note is underlined at the part of the literal at fault,
// through escapes as they are written.
fn main() {
    let _ = kairo::macros::format_description!("[yaer]-[month]-[day]");
    let _ = kairo::macros::format_description!("[day padding:zeros]");
    let _ = kairo::macros::format_description!(version = 3, "[year rnage:standard]");
    let _ = kairo::macros::format_description!("[hour]:[y\u{61}er]");
    let _ = kairo::macros::format_description!(version = 3, b"[hour]");
    let _ = kairo::macros::format_description!("[foo]");
}
