fn main() {
    let _ = kairo::macros::timestamp!(253_402_300_800);
}
