fn main() {
    let _ = kairo::macros::date!(2021-W53-1);
}
