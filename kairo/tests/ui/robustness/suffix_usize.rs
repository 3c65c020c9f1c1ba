fn main() {
    let _ = kairo::macros::offset!(-5:30usize);
}
