// A CR LF file: rustc reads every CR LF as LF.
use kairo::macros::date;

pub fn f() {
    let _ = date!(2024-13-01);
    let _ = date!(2024-01-01 (a /// doc
        b));
}
