pub const A: kairo::Date = kairo::macros::date!(2023-02-29);
pub fn f() { let _ = 1\; let _ = '1a; let s = "abc; }
