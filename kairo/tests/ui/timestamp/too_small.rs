fn main() {
    let _ = kairo::macros::timestamp!(-377_705_116_800.5);
}
