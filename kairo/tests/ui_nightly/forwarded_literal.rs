// A literal forwarded by `macro_rules!` keeps the span it was written at.
macro_rules! describe {
    ($description:literal) => {
        kairo::macros::format_description!($description)
    };
}

fn main() {
    let _ = describe!("[yaer]");
}
