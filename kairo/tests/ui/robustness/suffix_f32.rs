fn main() {
    let _ = kairo::macros::time!(12:00:30f32);
}
