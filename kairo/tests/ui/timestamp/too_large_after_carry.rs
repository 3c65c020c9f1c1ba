fn main() {
    let _ = kairo::macros::timestamp!(253_402_300_799.9999999999);
}
