fn main() {
    let _ = kairo::macros::date!(9999-W52-6);
}
