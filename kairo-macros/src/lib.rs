//! Compile-time literal macros for `kairo`.
//!
//! Each macro validates its literal completely while the program compiles
//! and expands to a constant built through kairo's unchecked constructors.
//! Bad input becomes one ordinary compile error over the offending tokens.
//! The work is done by a C++ core; this crate only carries the tokens.

extern crate proc_macro;

use proc_macro::TokenStream;

mod bridge;

/// A calendar date: `date!(2024-02-29)`, `date!(2024-060)`, `date!(2024-W09-4)`.
#[proc_macro]
pub fn date(input: TokenStream) -> TokenStream {
    bridge::expand(bridge::MACRO_DATE, input)
}

/// A date and time of day, optionally with a UTC offset: `datetime!(2024-01-15 13:45 -5:30)`.
#[proc_macro]
pub fn datetime(input: TokenStream) -> TokenStream {
    bridge::expand(bridge::MACRO_DATETIME, input)
}

/// A date and time of day in UTC: `utc_datetime!(2024-01-15 13:45)`.
#[proc_macro]
pub fn utc_datetime(input: TokenStream) -> TokenStream {
    bridge::expand(bridge::MACRO_UTC_DATETIME, input)
}

/// A UTC offset: `offset!(UTC)`, `offset!(-5:30)`.
#[proc_macro]
pub fn offset(input: TokenStream) -> TokenStream {
    bridge::expand(bridge::MACRO_OFFSET, input)
}

/// A time of day: `time!(13:45)`, `time!(1:30:15.25 pm)`.
#[proc_macro]
pub fn time(input: TokenStream) -> TokenStream {
    bridge::expand(bridge::MACRO_TIME, input)
}

/// Seconds since the Unix epoch: `timestamp!(1_700_000_000)`, `timestamp!(2024-01-15 13:45:30)`.
#[proc_macro]
pub fn timestamp(input: TokenStream) -> TokenStream {
    bridge::expand(bridge::MACRO_TIMESTAMP, input)
}

/// A static format description: `format_description!("[hour]:[minute]")`.
#[proc_macro]
pub fn format_description(input: TokenStream) -> TokenStream {
    bridge::expand(bridge::MACRO_FORMAT_DESCRIPTION, input)
}
