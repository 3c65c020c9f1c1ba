// A fragment passed on through two wrappers is still read where it was
// written.
macro_rules! date_of {
    ($date:expr) => {
        kairo::macros::date!($date)
    };
}

macro_rules! relay {
    ($date:expr) => {
        date_of!($date)
    };
}

fn main() {
    let _ = relay!(2024-13-01);
}
