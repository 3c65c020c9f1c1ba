fn main() {
    let _ = kairo::macros::offset!(+5:);
}
