fn main() {
    let _ = kairo::macros::date!(2024-Wed-1);
}
