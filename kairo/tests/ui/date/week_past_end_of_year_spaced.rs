fn main() {
    let _ = kairo::macros::date!(2021 - W 53 - 1);
}
