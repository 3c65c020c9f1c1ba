fn main() {
    let _ = kairo::macros::offset!(+1i8);
}
