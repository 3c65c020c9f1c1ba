// Each note is kairo-expand's for the same invocation, over the error's own
// range; a note whose fix would not hold is not shown, as where the number
// written out would join the tokens that touch it.
fn main() {
    let _ = kairo::macros::time!(12am);
    let _ = kairo::macros::date!(2023-02-29);
    let _ = kairo::macros::date!(2024-w09-4);
    let _ = kairo::macros::timestamp!(-377_705_116_800.5);
    let _ = kairo::macros::utc_datetime!(2024-01-01 0:00 +1);
    let _ = kairo::macros::time!(13:30pm);
    let _ = kairo::macros::timestamp!(11.0e3.0e3a);
    let _ = kairo::macros::timestamp!(11.0e3 .0e3a);
}
