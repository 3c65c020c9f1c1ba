fn main() {
    let _ = kairo::macros::date!(2024i32-01-01);
}
