// --cfg adds to the host's set, as rustc's does.
#[cfg(kairo_extra)]
pub const A: kairo::Date = kairo::macros::date!(2023-02-29);
#[cfg(not(kairo_extra))]
pub const A: kairo::Date = kairo::macros::date!(2023-02-30);
#[cfg(feature = "serde")]
pub const B: kairo::Time = kairo::macros::time!(24:00);
#[cfg(feature = "std")]
pub const C: kairo::Time = kairo::macros::time!(25:00);
