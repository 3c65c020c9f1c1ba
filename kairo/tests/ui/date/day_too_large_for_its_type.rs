fn main() {
    let _ = kairo::macros::date!(2024-13-300);
}
