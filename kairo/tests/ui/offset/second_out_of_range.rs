fn main() {
    let _ = kairo::macros::offset!(+1:00:60);
}
