// An error inside a forwarded expression underlines the token at fault at
// the wrapper's call, not the wrapper's body.
macro_rules! date_of {
    ($date:expr) => {
        kairo::macros::date!($date)
    };
}

fn main() {
    let _ = date_of!(2023-02-29);
}
