//! A stand-in for the `kairo` runtime library.
//!
//! It holds exactly the types and call shapes that the expansions of
//! `kairo-macros` name, each usable in constant evaluation, so that the
//! expansions compile and their values can be checked. It does no date
//! arithmetic, formatting or parsing of its own.
#![no_std]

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

/// The compile-time literal macros.
pub mod macros {
    pub use kairo_macros::{date, datetime, format_description, offset, time, timestamp, utc_datetime};
}
