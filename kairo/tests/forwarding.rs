//! Each macro called from a `macro_rules!` wrapper that passes on a
//! `$x:literal` or a `$x:expr` fragment reads the tokens written at the
//! wrapper's call, as if they had been written in place; so does a fragment
//! passed on twice.

// The wrappers write `expr` as users do in every edition. Edition 2024 only
// lets it match `_` and `const` blocks as well, and no call here passes one.
#![allow(edition_2024_expr_fragment_specifier)]

use kairo::macros::{date, datetime, format_description, offset, time, timestamp, utc_datetime};

/// Passes its fragments on to another wrapper, as literals or as
/// expressions, so that they reach the macro two levels deep.
macro_rules! relay_literals {
    ($wrapper:ident, $($x:literal),*) => { $wrapper!($($x),*) };
}
macro_rules! relay_exprs {
    ($wrapper:ident, $($x:expr),*) => { $wrapper!($($x),*) };
}

macro_rules! leap_day_of {
    ($year:literal) => {
        date!($year - 02 - 29)
    };
}
macro_rules! date_of {
    ($date:expr) => {
        date!($date)
    };
}

#[test]
fn date_reads_forwarded_fragments() {
    assert_eq!(leap_day_of!(2024), date!(2024 - 02 - 29));
    assert_eq!(leap_day_of!(-4), date!(-4 - 02 - 29));
    // Each form of a date is also an expression: a chain of subtractions.
    assert_eq!(date_of!(2024 - 02 - 29), date!(2024 - 02 - 29));
    assert_eq!(date_of!(2024 - 060), date!(2024 - 02 - 29));
    assert_eq!(date_of!(2024 - W09 - 4), date!(2024 - 02 - 29));
    assert_eq!(relay_literals!(leap_day_of, 2024), date!(2024 - 02 - 29));
    assert_eq!(relay_exprs!(date_of, 2024 - W09 - 4), date!(2024 - 02 - 29));
}

macro_rules! clock {
    ($hour:literal, $minute:literal, $second:literal) => { time!($hour:$minute:$second) };
}
macro_rules! afternoon {
    ($hour:expr) => { time!($hour pm) };
}

#[test]
fn time_reads_forwarded_fragments() {
    assert_eq!(clock!(13, 45, 30.25), time!(13:45:30.25));
    assert_eq!(clock!(0, 00, 0.000_000_001), time!(0:00:0.000000001));
    assert_eq!(afternoon!(4), time!(4 pm));
    assert_eq!(relay_literals!(clock, 13, 45, 30.25), time!(13:45:30.25));
    assert_eq!(relay_exprs!(afternoon, 12), time!(12 pm));
}

macro_rules! half_past {
    ($hours:literal) => { offset!($hours:30) };
}
macro_rules! offset_of {
    ($offset:expr) => {
        offset!($offset)
    };
}

#[test]
fn offset_reads_forwarded_fragments() {
    // A negative literal fragment holds its sign.
    assert_eq!(half_past!(-5), offset!(-5:30));
    assert_eq!(offset_of!(-5), offset!(-5));
    assert_eq!(offset_of!(UTC), offset!(UTC));
    assert_eq!(relay_literals!(half_past, -3), offset!(-3:30));
    assert_eq!(relay_exprs!(offset_of, utc), offset!(UTC));
}

macro_rules! afternoon_in_new_york {
    ($year:literal, $hour:literal) => { datetime!($year-01-15 $hour:45 pm -5:00) };
}
macro_rules! quarter_to_two_on {
    ($date:expr, $offset:expr) => { datetime!($date 13:45 $offset) };
}

#[test]
fn datetime_reads_forwarded_fragments() {
    assert_eq!(afternoon_in_new_york!(2024, 1), datetime!(2024-01-15 13:45 -5:00));
    assert_eq!(quarter_to_two_on!(2024 - 01 - 15, -5), datetime!(2024-01-15 13:45 -5:00));
    assert_eq!(quarter_to_two_on!(2024 - 015, UTC), datetime!(2024-01-15 13:45 UTC));
    assert_eq!(relay_literals!(afternoon_in_new_york, 2024, 1), datetime!(2024-01-15 13:45 -5:00));
    assert_eq!(relay_exprs!(quarter_to_two_on, 2024 - W03 - 1, -5), datetime!(2024-01-15 13:45 -5:00));
}

macro_rules! launch_on_day {
    ($day:literal) => { utc_datetime!(2024-01-$day 13:45:30) };
}
macro_rules! launch_on {
    ($date:expr) => { utc_datetime!($date 13:45:30) };
}

#[test]
fn utc_datetime_reads_forwarded_fragments() {
    assert_eq!(launch_on_day!(15), utc_datetime!(2024-01-15 13:45:30));
    assert_eq!(launch_on!(2024 - 01 - 15), utc_datetime!(2024-01-15 13:45:30));
    assert_eq!(relay_literals!(launch_on_day, 15), utc_datetime!(2024-01-15 13:45:30));
    assert_eq!(relay_exprs!(launch_on, 2024 - 015), utc_datetime!(2024-01-15 13:45:30));
}

macro_rules! seconds {
    ($seconds:literal) => {
        timestamp!($seconds)
    };
}
macro_rules! timestamp_of {
    ($seconds:expr) => { timestamp!($seconds) };
    ($date:expr, $hour:literal) => { timestamp!($date $hour:45:30) };
}

#[test]
fn timestamp_reads_forwarded_fragments() {
    assert_eq!(seconds!(-1.25), timestamp!(-1.25));
    assert_eq!(seconds!(1_705_326_330), timestamp!(2024-01-15 13:45:30));
    assert_eq!(timestamp_of!(-1.25), timestamp!(-1.25));
    assert_eq!(timestamp_of!(2024 - 01 - 15, 13), timestamp!(2024-01-15 13:45:30));
    assert_eq!(relay_literals!(seconds, 253_402_300_799.999999999), timestamp!(9999-12-31 23:59:59.999999999));
    assert_eq!(relay_exprs!(timestamp_of, 2024 - 01 - 15, 13), timestamp!(1_705_326_330));
    // A literal fragment, then an expression fragment around it.
    assert_eq!(relay_literals!(timestamp_of, -1.25), timestamp!(-1.25));
}

macro_rules! describe {
    ($description:literal) => {
        format_description!($description)
    };
}
macro_rules! describe_in {
    ($version:expr, $description:expr) => {
        format_description!(version = $version, $description)
    };
}

#[test]
fn format_description_reads_forwarded_fragments() {
    assert_eq!(describe!("[hour]:[minute]"), format_description!("[hour]:[minute]"));
    assert_eq!(describe!(br"[hour]\"), format_description!(br"[hour]\"));
    assert_eq!(describe_in!(2, r"\[[hour]"), format_description!(version = 2, r"\[[hour]"));
    assert_eq!(describe_in!(3, "[hour]"), format_description!(version = 3, "[hour]"));
    assert_eq!(relay_literals!(describe, "[day] [month]"), format_description!("[day] [month]"));
    assert_eq!(relay_exprs!(describe_in, 3, "[day]"), format_description!(version = 3, "[day]"));
}
