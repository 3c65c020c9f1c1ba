fn main() {
    let _ = kairo::macros::time!(0:00:5.000000000u8);
}
