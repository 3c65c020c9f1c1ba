// Wide characters before an error on its line: the carets count two
// columns for each, as rustc does; the `-->` line counts characters.
use kairo::macros::{date, time};

pub fn f() {
    let _ = ("日本語", date!(2024-13-01));
    let _ = ("ＡＢＣ", date!(2024-02-30));
    let _ = ("😀🎉", time!(24:00));
    let _ = ("café ｶﾀｶﾅ", date!(2024-00-01));
    let _ = ("中", date!('abc));
}
