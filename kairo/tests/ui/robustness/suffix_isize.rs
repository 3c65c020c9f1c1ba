fn main() {
    let _ = kairo::macros::date!(2024-W01-1isize);
}
