pub const A: u8 = 0; // café
pub const D: kairo::Date = kairo::macros::date!(2023-02-29);
