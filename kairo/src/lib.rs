//! A stand-in for the `kairo` runtime library.
//!
//! It holds exactly the types and call shapes that the expansions of
//! `kairo-macros` name, each usable in constant evaluation, so that the
//! expansions compile and their values can be checked. It does no date
//! arithmetic, formatting or parsing of its own.
#![no_std]

pub mod format_description;

/// The compile-time literal macros.
pub mod macros {
    pub use kairo_macros::{date, datetime, format_description, offset, time, timestamp, utc_datetime};
}
