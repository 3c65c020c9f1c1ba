#!/usr/bin/env date!(2023-02-29)
use kairo::macros::date as d;
use kairo::macros::{time as t, offset};
pub use kairo::macros::datetime as dt;

pub const A: kairo::Date = d!(2023-02-29);
pub const B: kairo::Time = t!(25:00);
#[cfg(any())]
const X: kairo::Date = d!(2023-02-29);
#[cfg(test)]
mod tests { const X: kairo::Date = kairo::macros::date!(2023-02-29); }
#[cfg_attr(any(), doc = kairo::macros::date!(2023-02-29))]
const Y: u8 = 0;
#[cfg_attr(not(test), cfg(any()))]
const Z: kairo::Date = d!(2023-02-29);
#[cfg(not(feature = "x"))]
const W: kairo::Date = d!(2023-02-30);
pub const S: &str = stringify!(d!(2023-02-29));
macro_rules! time { ($e:expr) => { $e } }
pub fn work() -> u8 { 0 }
pub fn f() -> u8 { time!(work()) }
macro_rules! wrap { () => { kairo::macros::date!(2023-02-29) } }
pub fn g() { let _ = offset!(+25:00); let _ = dt!(2024-01-01 25:00); }
#[cfg(debug_assertions)]
pub fn h() { let _ = kairo::macros::date!(2024-13-01); }
pub fn long() {
    let _ = d!(2024-01-01 (a
      x0
      x1
      x2
      x3
      x4
      x5
      b));
}
