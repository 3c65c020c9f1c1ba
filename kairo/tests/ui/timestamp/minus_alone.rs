fn main() {
    let _ = kairo::macros::timestamp!(-);
}
