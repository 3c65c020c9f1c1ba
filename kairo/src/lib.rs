//! A stand-in for the `kairo` runtime library.
//!
//! It holds exactly the types and call shapes that the expansions of
//! `kairo-macros` name, each usable in constant evaluation, so that the
//! expansions compile and their values can be checked. Beyond that it only
//! writes its values in ISO 8601 (`Display`), working out month and day
//! itself, so that what a macro built can be read, and checked against the
//! literal it was written as.
#![no_std]
// The accessors and builders are pure `const fn`s that the expansions, the
// tests and the demo call for their value; marking each `#[must_use]`, as
// clippy's pedantic group asks, would only repeat that on every line.
#![allow(clippy::must_use_candidate, clippy::return_self_not_must_use)]

use core::fmt;

mod date;
mod datetime;
pub mod format_description;
mod offset;
mod time;
mod timestamp;
mod utc_datetime;

pub use date::Date;
pub use datetime::{OffsetDateTime, PlainDateTime};
pub use offset::UtcOffset;
pub use time::Time;
pub use timestamp::Timestamp;
pub use utc_datetime::UtcDateTime;

/// Writes a fraction of a second as `.` and its digits, without trailing
/// zeros; nothing for none.
fn write_fraction(f: &mut fmt::Formatter<'_>, nanoseconds: u32) -> fmt::Result {
    if nanoseconds == 0 {
        return Ok(());
    }
    let (mut digits, mut width) = (nanoseconds, 9);
    while digits % 10 == 0 {
        digits /= 10;
        width -= 1;
    }
    write!(f, ".{digits:0width$}")
}

/// The compile-time literal macros.
pub mod macros {
    pub use kairo_macros::{date, datetime, format_description, offset, time, timestamp, utc_datetime};
}
