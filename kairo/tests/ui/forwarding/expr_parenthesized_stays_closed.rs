// Only the invisible group of a fragment is read through: parentheses
// written inside it are still one unexpected token.
macro_rules! date_of {
    ($date:expr) => {
        kairo::macros::date!($date)
    };
}

fn main() {
    let _ = date_of!((2024-01-01));
}
