macro_rules! describe_in {
    ($version:expr, $description:expr) => {
        kairo::macros::format_description!(version = $version, $description)
    };
}

fn main() {
    let _ = describe_in!(4, "[hour]");
}
