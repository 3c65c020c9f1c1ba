// Control characters show as their pictures, a zero-width joiner as
// nothing, in the source lines that rustc prints.
pub fn f() {
    let _ = ("ab", kairo::macros::date!(2024-13-01));
    let _ = ("👩‍💻 é ​", kairo::macros::date!(2024-02-30));
}
