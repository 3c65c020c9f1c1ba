// A forwarded description's error underlines the string at the wrapper's call.
macro_rules! describe {
    ($description:literal) => {
        kairo::macros::format_description!($description)
    };
}

fn main() {
    let _ = describe!("[hour]:[minuet]");
}
