// A `$` is a fragment only in a `macro_rules!` body, where nothing runs
// until the macro is used; anywhere else the macro receives the `$`.
use kairo::macros::{date, time};

macro_rules! on_new_year {
    ($year:literal) => {
        date!($year-01-01)
    };
    ($year:literal at $hour:literal) => {
        (date!($year-01-01), time!($hour:00))
    };
}

pub fn f() {
    let _ = date!($year-01-01);
    let _ = time!(12:00 $);
    let _ = (date!(2024-01-01), on_new_year!(2024));
}
