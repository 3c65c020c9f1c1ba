// The compiler reports each literal's malformed text and still runs the
// macro on it, which adds one error at the literal; on a raw string the
// compiler's error stands alone.
fn main() {
    let _ = kairo::macros::format_description!(version = 2, "\q[hour]");
    let _ = kairo::macros::format_description!(version = 2, "[hour]\N");
    let _ = kairo::macros::format_description!(version = 2, "\%");
    let _ = kairo::macros::format_description!(version = 2, "[hour]\ [minute]");
    let _ = kairo::macros::format_description!(version = 2, "\x4");
    let _ = kairo::macros::format_description!(version = 2, "\xg1");
    let _ = kairo::macros::format_description!(version = 2, "\x80[hour]");
    let _ = kairo::macros::format_description!(version = 2, "\u{D800}");
    let _ = kairo::macros::format_description!(version = 2, "\u{110000}");
    let _ = kairo::macros::format_description!(version = 2, "\u{}");
    let _ = kairo::macros::format_description!(version = 2, "\u{12");
    let _ = kairo::macros::format_description!(version = 2, "\u12");
    let _ = kairo::macros::format_description!(version = 2, "\u{_1}");
    let _ = kairo::macros::format_description!(version = 2, "\u{12g}");
    let _ = kairo::macros::format_description!(version = 2, "\u{0000041}");
    let _ = kairo::macros::format_description!(version = 2, "[hour][minute]");
    let _ = kairo::macros::format_description!(version = 2, "[hour]\[minute]");
    let _ = kairo::macros::format_description!(version = 2, b"\x4");
    let _ = kairo::macros::format_description!(version = 2, b"\xzz");
    let _ = kairo::macros::format_description!(version = 2, b"\u{41}");
    let _ = kairo::macros::format_description!(version = 2, b"\q");
    let _ = kairo::macros::format_description!(version = 2, b"[hour]é");
    let _ = kairo::macros::format_description!(version = 2, r"[hour][minute]");
    let _ = kairo::macros::format_description!(version = 2, br"[hour]é");
}
