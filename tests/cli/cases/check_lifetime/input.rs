// rustc spans both halves of a lifetime with the whole of it.
use kairo::macros::{date, format_description};

pub fn f() {
    let _ = date!('a);
    let _ = date!(2024-01-01 'static);
    let _ = format_description!("[hour]" 'x);
}
