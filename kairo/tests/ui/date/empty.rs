fn main() {
    let _ = kairo::macros::date!();
}
