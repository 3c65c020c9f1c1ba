fn main() {
    let _ = kairo::macros::date!(2024-01i16-01);
}
