// A forwarded literal is read where it was written, sign and all.
macro_rules! leap_day_of {
    ($year:literal) => {
        kairo::macros::date!($year-02-29)
    };
}

fn main() {
    let _ = leap_day_of!(-10000);
}
