fn main() {
    let _ = kairo::macros::date!(-10000-01-01);
}
