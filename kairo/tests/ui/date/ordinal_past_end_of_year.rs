fn main() {
    let _ = kairo::macros::date!(2023-366);
}
