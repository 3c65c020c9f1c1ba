//! Compile-time literals for `kairo`, a date-and-time library.
//!
//! Seven function-like macros read a date, a time of day, a UTC offset, a
//! date-time, a timestamp or a format description written in your source,
//! check it completely while the program compiles, and expand to a constant
//! of the matching `kairo` type. A value made by a macro needs no check at
//! run time, and a mistake in the literal is an ordinary compile error that
//! underlines the tokens at fault.
//!
//! Call the macros through `kairo`, which re-exports them as `kairo::macros`:
//!
//! ```
//! use kairo::macros::{date, datetime, offset, time};
//!
//! const LEAP_DAY: kairo::Date = date!(2024-02-29);
//! const TEA: kairo::Time = time!(4:30 pm);
//! const INDIA: kairo::UtcOffset = offset!(+5:30);
//! const LANDING: kairo::OffsetDateTime = datetime!(1969-07-20 20:17 UTC);
//!
//! assert_eq!(LEAP_DAY.ordinal(), 60);
//! assert_eq!(TEA.hour(), 16);
//! assert_eq!(INDIA.minutes(), 30);
//! assert_eq!(LANDING.time(), time!(20:17));
//! ```
//!
//! # The macros
//!
//! | macro | accepts, for example | expands to a constant of type |
//! |---|---|---|
//! | [`date!`] | `2024-02-29`, `2024-060`, `2024-W09-4` | `kairo::Date` |
//! | [`time!`] | `13:45`, `13:45:30.25`, `1 pm`, `1:45:30.25 pm` | `kairo::Time` |
//! | [`offset!`] | `UTC`, `+1`, `-5:30`, `+5:45:30` | `kairo::UtcOffset` |
//! | [`datetime!`] | `2024-01-15 13:45`, `2024-01-15 13:45 -5:30` | `kairo::PlainDateTime`, or `kairo::OffsetDateTime` when an offset is written |
//! | [`utc_datetime!`] | `2024-01-15 13:45` | `kairo::UtcDateTime` |
//! | [`timestamp!`] | `1_700_000_000`, `-1.25`, `2024-01-15 13:45:30` | `kairo::Timestamp` |
//! | [`format_description!`] | `"[hour]:[minute]"`, `version = 3, "[hour]:[minute]"` | `kairo::format_description::StaticFormatDescription` (versions 1 and 2) or `kairo::format_description::FormatDescriptionV3` (version 3) |
//!
//! The language of format descriptions, with every component, modifier,
//! version rule and error message, is in
//! [the format-description reference](macro@format_description#format-descriptions),
//! the last part of `format_description!`'s page.
//!
//! # Writing a literal
//!
//! The six literal macros read Rust tokens, not a string. A number is one
//! integer literal written in decimal: leading zeros and underscores are
//! allowed (`007`, `1_700_000_000`), a suffix (`01u8`) or a prefix (`0x7E8`)
//! is not. A sign is its own token. Spaces between tokens do not matter,
//! except where leaving them out makes one token of two: `12am` is a single
//! integer literal with the suffix `am`, so write `12 am`.
//!
//! # What a literal expands to
//!
//! A literal macro expands to an inline `const` block that hands the checked
//! fields to one of kairo's unchecked constructors:
//!
//! ```text
//! date!(2024-02-29)   becomes   const { unsafe { ::kairo::Date::__from_ordinal_date_unchecked(2024, 60,) } }
//! ```
//!
//! The `unsafe` is sound because the macro has already checked every field,
//! and you write none yourself. The block is a constant expression, so a
//! literal can initialise a `const` or a `static`. The expansion names the
//! runtime by the absolute path `::kairo`, so the crate that calls a macro
//! must depend on `kairo` under that name, not renamed in its `Cargo.toml`.
//!
//! # Errors
//!
//! An invalid invocation gives exactly one compile error, from the first
//! check that fails, and nothing else is emitted. The messages follow a few
//! patterns:
//!
//! | message | meaning |
//! |---|---|
//! | `invalid component: day was 29` | a number that is out of range or does not read as a number; the name says which part, the value is shown as written |
//! | `missing component: sign` | `offset!` with no input: an offset needs `+`, `-` or `UTC` |
//! | `unexpected token: /` | a token the grammar does not allow at that place, or a token left over after a complete literal |
//! | `unexpected end of input` | the literal stops before it is complete |
//! | `timestamp is too large`, `timestamp is too small` | a timestamp outside the years -9999 to 9999 |
//! | `expected string literal`, `byte strings are not permitted`, ... | `format_description!`; see its own list |
//!
//! The error underlines the offending tokens:
//!
//! ```text
//! error: invalid component: day was 29
//!  --> src/main.rs:2:42
//!   |
//! 2 |     let d = kairo::macros::date!(2023-02-29);
//!   |                                          ^^
//! ```
//!
//! An error that has no single token to point at (`unexpected end of input`
//! and `missing component: sign`) underlines the whole invocation; a
//! timestamp number that does not read underlines that literal. Each
//! macro's page lists its errors.
//!
//! With the `nightly` feature, on a nightly compiler, an error whose fix is
//! known also shows its help note, printed just before it: ``help: did you
//! mean `year`?`` under `yaer` in `format_description!("[yaer]")`, or
//! ``help: write a space: `12 am` `` for `time!(12am)`. The error itself
//! stays as it is. The feature uses the compiler's unstable proc-macro
//! interface, so a nightly that changes it breaks only the builds that turned
//! the feature on; on a stable compiler the feature stops the build with one
//! error that says so.
//!
//! # What trips people up
//!
//! **One number after the year is a day of the year.** `date!(2024-12)` is
//! the ordinal date 2024-012, January 12, not December: a date always names
//! a day.
//!
//! ```
//! # use kairo::macros::date;
//! assert_eq!(date!(2024-12), date!(2024-01-12));
//! ```
//!
//! **A space separates the date from the time, not `T`.** In
//! `datetime!(2024-01-15T13:45)`, `15T13` is one integer literal with the
//! suffix `T13`, and the error says `invalid component: day was 15T13`.
//! Write `datetime!(2024-01-15 13:45)`.
//!
//! ```compile_fail
//! // error: invalid component: day was 15T13
//! const MEETING: kairo::PlainDateTime = kairo::macros::datetime!(2024-01-15T13:45);
//! ```
//!
//! **rustfmt spaces a date out.** A date in parentheses or brackets reads as
//! a subtraction, so rustfmt rewrites `date!(2024-02-29)` as
//! `date!(2024 - 02 - 29)`. That means the same date, since spaces between
//! tokens do not matter. rustfmt leaves an invocation in braces as written,
//! adding only a space after the `!`: `date! {2024-02-29}`. It also leaves
//! alone every input that is not an expression, such as `time!(13:45)` or
//! `datetime!(2024-01-15 13:45)`, and any item marked `#[rustfmt::skip]`.
//! (Its `skip_macro_invocations` setting needs a nightly rustfmt.)
//!
//! ```
//! # use kairo::macros::date;
//! assert_eq!(date!(2024 - 02 - 29), date!(2024-02-29));
//! assert_eq!(date! {2024-02-29}, date!(2024-02-29));
//! ```
//!
//! **A macro cannot be a pattern.** Each expands to a `const { ... }` block,
//! which Rust refuses in a pattern: "const blocks cannot be used as
//! patterns". Give the value a name in a `const` item and match on the name,
//! or compare in a guard:
//!
//! ```
//! use kairo::macros::date;
//!
//! const NEW_YEAR: kairo::Date = date!(2024-01-01);
//!
//! fn greeting(day: kairo::Date) -> &'static str {
//!     match day {
//!         NEW_YEAR => "happy new year",
//!         d if d == date!(2024-12-25) => "merry christmas",
//!         _ => "hello",
//!     }
//! }
//!
//! assert_eq!(greeting(date!(2024-01-01)), "happy new year");
//! assert_eq!(greeting(date!(2024-12-25)), "merry christmas");
//! ```
//!
//! ```compile_fail
//! // error: const blocks cannot be used as patterns
//! fn is_new_year(day: kairo::Date) -> bool {
//!     matches!(day, kairo::macros::date!(2024-01-01))
//! }
//! ```
//!
//! **Wrapping a macro in `macro_rules!` works.** A `$x:literal`, `$x:expr`
//! or `$x:tt` fragment passed on to any of the seven macros, through as many
//! wrappers as you like, reads as the tokens written at the wrapper's call,
//! and an error in it underlines them there. A fragment can be the whole
//! input or a part of it. The macros read tokens, not values: a constant's
//! name or a computation in a fragment is refused as it would be if written
//! in place, and parentheses or brackets are never looked into, so
//! `date!((2024-01-01))` is an error wherever they were written.
//!
//! ```
//! use kairo::macros::{date, format_description};
//!
//! macro_rules! leap_day_of {
//!     ($year:literal) => {
//!         date!($year-02-29)
//!     };
//! }
//! macro_rules! describe {
//!     ($description:expr) => {
//!         format_description!(version = 2, $description)
//!     };
//! }
//!
//! assert_eq!(leap_day_of!(2024), date!(2024-060));
//! assert_eq!(describe!("[hour]:[minute]").len(), 3);
//! ```

#![cfg_attr(kairo_help_notes, feature(proc_macro_diagnostic, proc_macro_span))]

#[cfg(all(feature = "nightly", not(kairo_help_notes)))]
compile_error!("the `nightly` feature of kairo-macros needs a nightly compiler");

use proc_macro::TokenStream;

mod bridge;
#[cfg(kairo_help_notes)]
mod help_notes;

/// A calendar date, checked at compile time, as a `kairo::Date`.
///
/// A date can be written in three forms. The year comes first in each, with
/// an optional sign, followed by a hyphen:
///
/// ```text
/// date!( [+ | -] YEAR - MONTH - DAY )          calendar date    date!(2024-02-29)
/// date!( [+ | -] YEAR - ORDINAL )              ordinal date     date!(2024-060)
/// date!( [+ | -] YEAR - W WEEK - WEEKDAY )     ISO week date    date!(2024-W09-4)
/// ```
///
/// - YEAR is from -9999 to 9999 in the proleptic Gregorian calendar,
///   numbered astronomically: year 0 is 1 BC and year -1 is 2 BC.
/// - MONTH is 1 to 12, and DAY is 1 to the length of that month; February
///   has a 29th only in a leap year.
/// - ORDINAL is the day of the year, 1 to 365, or 366 in a leap year. One
///   number after the year is always an ordinal day: `date!(2024-12)` is
///   January 12, not December.
/// - WEEK follows a capital `W`, attached (`W09`, `W9`) or as its own token
///   (`W 09`). It runs from 1 to the number of ISO weeks in the year, 52 or
///   53. WEEKDAY is 1 (Monday) to 7 (Sunday). In this form YEAR is the ISO
///   week-numbering year, which differs from the calendar year around
///   January 1: `2019-W01-1` is 2018-12-31, and `2020-W53-7` is 2021-01-03.
/// - Each number is an integer literal in decimal: leading zeros and
///   underscores are fine, suffixes and prefixes are not. Spaces around the
///   hyphens are allowed.
///
/// ```
/// use kairo::macros::date;
///
/// const LEAP_DAY: kairo::Date = date!(2024-02-29);
/// assert_eq!((LEAP_DAY.year(), LEAP_DAY.ordinal()), (2024, 60));
///
/// // The same day in the other two forms.
/// assert_eq!(date!(2024-060), LEAP_DAY);
/// assert_eq!(date!(2024-W09-4), LEAP_DAY);
/// assert_eq!(date!(2024 - W 9 - 4), LEAP_DAY);
///
/// // A lone number after the year is the day of the year.
/// assert_eq!(date!(2024-12), date!(2024-01-12));
/// assert_eq!(date!(2024-366), date!(2024-12-31));
///
/// // ISO weeks belong to the week-numbering year.
/// assert_eq!(date!(2019-W01-1), date!(2018-12-31));
/// assert_eq!(date!(2020-W53-7), date!(2021-01-03));
///
/// // Signs, leading zeros and underscores.
/// assert_eq!(date!(-0001-01-01).year(), -1);
/// assert_eq!(date!(+2024-01-01), date!(2024-1-1));
/// assert_eq!(date!(2024-1_2-0_1), date!(2024-12-01));
/// assert_eq!(date!(-9999-01-01).year(), -9999);
/// assert_eq!(date!(9999-12-31).ordinal(), 365);
/// ```
///
/// # Expansion
///
/// Every form becomes the year and the day of the year:
///
/// ```text
/// date!(2024-02-29)  becomes  const { unsafe { ::kairo::Date::__from_ordinal_date_unchecked(2024, 60,) } }
/// ```
///
/// # Errors
///
/// | message | example | cause |
/// |---|---|---|
/// | `invalid component: year was 10000` | `date!(10000-01-01)` | a year outside -9999 to 9999 (the sign is underlined too) |
/// | `invalid component: month was 13` | `date!(2024-13-01)` | a month outside 1 to 12 |
/// | `invalid component: day was 29` | `date!(2023-02-29)` | a day outside its month, or a weekday outside 1 to 7 (`2024-W01-8`) |
/// | `invalid component: ordinal was 366` | `date!(2023-366)` | a day past the end of the year |
/// | `invalid component: week was 53` | `date!(2021-W53-1)` | a week that the year does not have; `W` and the week are underlined |
/// | `invalid component: week was ed` | `date!(2024-Wed-1)` | text after the `W` that is not a week number |
/// | `invalid component: weekday was 6` | `date!(9999-W52-6)` | an ISO week date that falls after 9999-12-31 |
/// | `invalid component: day was 01u8` | `date!(2024-01-01u8)` | a number with a suffix or prefix, or too large to read (`2024-13-300`: the day is read before the month is checked) |
/// | `invalid component: month or ordinal was 70000` | `date!(2024-70000)` | a second number too large to read |
/// | `unexpected token: /` | `date!(2024/01/01)` | a token other than the expected `-` or number |
/// | `unexpected token: 12` | `date!(2024-01-01 12)` | anything after a complete date |
/// | `unexpected end of input` | `date!(2024)` | the date stops early: `date!(2024-)`, `date!(2024-W05)` |
///
/// When both the month and the day are wrong, the month is reported; when
/// both the week and the weekday are wrong, the week is.
///
/// ```compile_fail
/// // error: invalid component: day was 29
/// const NOT_A_LEAP_YEAR: kairo::Date = kairo::macros::date!(2023-02-29);
/// ```
#[proc_macro]
pub fn date(input: TokenStream) -> TokenStream {
    bridge::expand(bridge::MACRO_DATE, input)
}

/// A date and time of day, optionally with a UTC offset, checked at compile
/// time, as a `kairo::PlainDateTime` or a `kairo::OffsetDateTime`.
///
/// ```text
/// datetime!( DATE TIME )           2024-01-15 13:45           a kairo::PlainDateTime
/// datetime!( DATE TIME OFFSET )    2024-01-15 13:45 -5:30     a kairo::OffsetDateTime
/// ```
///
/// DATE is any form that [`date!`] accepts, TIME any form of [`time!`] and
/// OFFSET any form of [`offset!`]. A fraction of a second is kept to nine
/// digits, as [`time!`] keeps it: a tenth digit and beyond are dropped. Nothing separates them but whitespace,
/// not the `T` of ISO 8601: `2024-01-15T13:45` holds the integer literal
/// `15T13`, a day with the suffix `T13`.
/// Without an offset the value is a plain date-time, tied to no time zone;
/// with one, it is that date-time at that offset, so the type of the
/// constant depends on whether an offset is written.
///
/// ```
/// use kairo::macros::{date, datetime, offset, time};
///
/// const MEETING: kairo::PlainDateTime = datetime!(2024-01-15 13:45);
/// assert_eq!(MEETING.date(), date!(2024-01-15));
/// assert_eq!(MEETING.time(), time!(13:45));
///
/// const IN_NEW_YORK: kairo::OffsetDateTime = datetime!(2024-01-15 13:45 -5:00);
/// assert_eq!(IN_NEW_YORK.offset(), offset!(-5));
///
/// // Every date, time and offset form works here.
/// let late = datetime!(2024-W03-1 1:45:30.5 pm UTC);
/// assert_eq!((late.date(), late.time()), (date!(2024-015), time!(13:45:30.5)));
/// assert_eq!(late.offset(), offset!(+0));
/// ```
///
/// # Expansion
///
/// ```text
/// datetime!(2024-01-15 13:45)
/// becomes
/// const {
///     ::kairo::PlainDateTime::new(
///         unsafe { ::kairo::Date::__from_ordinal_date_unchecked(2024, 15,) },
///         unsafe { ::kairo::Time::__from_hms_nanos_unchecked(13, 45, 0, 0,) },
///     )
/// }
/// ```
///
/// With an offset, `.assume_offset(unsafe { ::kairo::UtcOffset::__from_hms_unchecked(-5, -30, 0,) })`
/// follows the call of `new`.
///
/// # Errors
///
/// The errors of [`date!`], [`time!`] and [`offset!`] for each part, and:
///
/// | message | example | cause |
/// |---|---|---|
/// | `unexpected end of input` | `datetime!(2024-01-15)` | the time is missing |
/// | `unexpected end of input` | `datetime!(2024-01-15 13:45 -5:)` | an offset that stops early: a lone sign, or nothing after a colon |
/// | `invalid component: day was 15T13` | `datetime!(2024-01-15T13:45)` | a `T` between the date and the time: write a space |
/// | `unexpected token: Z` | `datetime!(2024-01-15 13:45 Z)` | something other than an offset after the time |
/// | `unexpected token: 2` | `datetime!(2024-01-15 13:45 +1 2)` | anything after a complete offset |
///
/// ```compile_fail
/// // error: unexpected token: Z (write UTC or +0)
/// const T: kairo::OffsetDateTime = kairo::macros::datetime!(2024-01-15 13:45 Z);
/// ```
#[proc_macro]
pub fn datetime(input: TokenStream) -> TokenStream {
    bridge::expand(bridge::MACRO_DATETIME, input)
}

/// A date and time of day in UTC, checked at compile time, as a
/// `kairo::UtcDateTime`.
///
/// ```text
/// utc_datetime!( DATE TIME )       2024-01-15 13:45:30
/// ```
///
/// DATE is any form that [`date!`] accepts and TIME any form of [`time!`].
/// A fraction of a second is kept to nine digits, as [`time!`] keeps it: a
/// tenth digit and beyond are dropped.
/// The value is in UTC by its type, so no offset is written, not even `UTC`.
///
/// ```
/// use kairo::macros::{date, time, utc_datetime};
///
/// const LAUNCH: kairo::UtcDateTime = utc_datetime!(2024-01-15 13:45:30);
/// assert_eq!((LAUNCH.date(), LAUNCH.time()), (date!(2024-01-15), time!(13:45:30)));
///
/// let midnight = utc_datetime!(2024-366 12 am);
/// assert_eq!((midnight.date(), midnight.time()), (date!(2024-12-31), time!(0:00)));
/// ```
///
/// # Expansion
///
/// ```text
/// utc_datetime!(2024-01-15 13:45)
/// becomes
/// const {
///     ::kairo::UtcDateTime::new(
///         unsafe { ::kairo::Date::__from_ordinal_date_unchecked(2024, 15,) },
///         unsafe { ::kairo::Time::__from_hms_nanos_unchecked(13, 45, 0, 0,) },
///     )
/// }
/// ```
///
/// # Errors
///
/// The errors of [`date!`] and [`time!`] for each part, and:
///
/// | message | example | cause |
/// |---|---|---|
/// | `unexpected end of input` | `utc_datetime!(2024-01-15)` | the time is missing |
/// | `unexpected token: UTC` | `utc_datetime!(2024-01-15 13:45 UTC)` | anything after the time, an offset included |
///
/// ```compile_fail
/// // error: unexpected token: UTC
/// const T: kairo::UtcDateTime = kairo::macros::utc_datetime!(2024-01-15 13:45 UTC);
/// ```
#[proc_macro]
pub fn utc_datetime(input: TokenStream) -> TokenStream {
    bridge::expand(bridge::MACRO_UTC_DATETIME, input)
}

/// A UTC offset, checked at compile time, as a `kairo::UtcOffset`.
///
/// ```text
/// offset!( UTC )                                  UTC, utc
/// offset!( + | -  HOURS [: MINUTES [: SECONDS]] )  +1, -5:30, +5:45:30, -0:30
/// ```
///
/// - `UTC` or `utc` is the zero offset; no other spelling (`Utc`, `Z`) is
///   accepted.
/// - Otherwise the sign comes first, and it is required even for zero
///   (`+0`). HOURS is 0 to 25, MINUTES and SECONDS 0 to 59. Seconds can
///   only follow minutes.
/// - The sign applies to every part: `-5:30` is five and a half hours
///   behind UTC, and `-0:30` half an hour behind.
///
/// ```
/// use kairo::macros::offset;
///
/// const NEPAL: kairo::UtcOffset = offset!(+5:45);
/// assert_eq!((NEPAL.hours(), NEPAL.minutes(), NEPAL.seconds()), (5, 45, 0));
///
/// let newfoundland = offset!(-3:30);
/// assert_eq!((newfoundland.hours(), newfoundland.minutes()), (-3, -30));
///
/// assert_eq!(offset!(UTC), offset!(+0));
/// assert_eq!(offset!(utc), offset!(-0:00:00));
/// assert_eq!(offset!(-0:30).minutes(), -30);
/// assert_eq!(offset!(+05:30), offset!(+5:30));
/// assert_eq!(offset!(+25:59:59).seconds(), 59);
/// ```
///
/// # Expansion
///
/// ```text
/// offset!(-5:30)  becomes  const { unsafe { ::kairo::UtcOffset::__from_hms_unchecked(-5, -30, 0,) } }
/// ```
///
/// # Errors
///
/// | message | example | cause |
/// |---|---|---|
/// | `missing component: sign` | `offset!()` | no input |
/// | `unexpected token: 5` | `offset!(5)` | no sign; also `offset!(Z)`, `offset!(Utc)` |
/// | `invalid component: hour was 26` | `offset!(+26)` | hours above 25 |
/// | `invalid component: minute was 60` | `offset!(+1:60)` | minutes above 59 |
/// | `invalid component: second was 60` | `offset!(+1:00:60)` | seconds above 59 |
/// | `invalid component: hour was 128` | `offset!(+128)` | a number too large to read, or with a suffix |
/// | `unexpected end of input` | `offset!(+5:)` | a colon with no number after it, or a sign alone |
/// | `unexpected token: 30` | `offset!(+5 30)` | anything after a complete offset |
///
/// ```compile_fail
/// // error: unexpected token: Z
/// const ZULU: kairo::UtcOffset = kairo::macros::offset!(Z);
/// ```
#[proc_macro]
pub fn offset(input: TokenStream) -> TokenStream {
    bridge::expand(bridge::MACRO_OFFSET, input)
}

/// A time of day, checked at compile time, as a `kairo::Time`.
///
/// ```text
/// time!( HOUR : MINUTE [: SECOND [. FRACTION]] )          13:45, 13:45:30, 13:45:30.25
/// time!( HOUR : MINUTE [: SECOND [. FRACTION]] PERIOD )   1:45 pm, 1:45:30.25 pm
/// time!( HOUR PERIOD )                                    1 pm, 12 am
/// ```
///
/// - On the 24-hour clock HOUR is 0 to 23; `24:00` is not a time of day.
/// - MINUTE and SECOND are 0 to 59; there is no leap second. Without SECOND
///   the time is on the whole minute.
/// - FRACTION is the part of a second after the decimal point, kept to nine
///   digits, the nanosecond: `.5` is half a second, `.000000001` one
///   nanosecond. A tenth digit and beyond are dropped, not rounded
///   (`.9999999999` is 999,999,999 nanoseconds), and `30.` is 30 seconds.
///   `SECOND.FRACTION` is one decimal literal, so underscores may appear in
///   it (`1_0.000_5`), but an exponent or a suffix may not, not even
///   after the ninth digit.
/// - PERIOD is `am`, `AM`, `pm` or `PM`, written apart from the number:
///   `12am` is one number with a suffix and is rejected, and mixed case
///   (`Am`) is not a period. With a period, write the hour on the 12-hour
///   clock, 1 to 12: `12 am` is midnight and `12 pm` noon, while `0 am`,
///   `13 am` and `13 pm` are rejected. The hour may then
///   stand alone; without a period it needs its minutes.
///
/// ```
/// use kairo::macros::time;
///
/// const TEA: kairo::Time = time!(4:30 pm);
/// assert_eq!((TEA.hour(), TEA.minute()), (16, 30));
///
/// let precise = time!(13:45:30.25);
/// assert_eq!((precise.second(), precise.nanosecond()), (30, 250_000_000));
///
/// // The 12-hour clock.
/// assert_eq!(time!(12 am), time!(0:00));
/// assert_eq!(time!(12 pm), time!(12:00));
/// assert_eq!(time!(1 PM), time!(13:00));
/// assert_eq!(time!(11:59:59.999999999 pm), time!(23:59:59.999999999));
///
/// // Fractions are read digit by digit, never rounded.
/// assert_eq!(time!(0:00:0.1234567899).nanosecond(), 123_456_789);
/// assert_eq!(time!(0:00:1_0.000_5), time!(0:00:10.0005));
/// assert_eq!(time!(0:00:5.), time!(0:00:05));
/// ```
///
/// # Expansion
///
/// ```text
/// time!(1:30:15.25 pm)  becomes  const { unsafe { ::kairo::Time::__from_hms_nanos_unchecked(13, 30, 15, 250000000,) } }
/// ```
///
/// # Errors
///
/// | message | example | cause |
/// |---|---|---|
/// | `invalid component: hour was 24` | `time!(24:00)` | an hour above 23 |
/// | `invalid component: hour was 13` | `time!(13 pm)` | an hour above 12 with a period, `am` or `pm` |
/// | `invalid component: hour was 0` | `time!(0 am)` | hour 0 with a period (write `12 am`) |
/// | `invalid component: minute was 60` | `time!(1:60)` | a minute above 59 |
/// | `invalid component: second was 60` | `time!(1:00:60.5)` | a second above 59 |
/// | `invalid component: second was 1.5e3` | `time!(0:00:1.5e3)` | seconds with an exponent or a suffix, wherever it stands, shown without underscores |
/// | `invalid component: hour was 12am` | `time!(12am)` | a period with no space before it (`minute was 30pm` for `12:30pm`) |
/// | `unexpected end of input` | `time!(12)` | the time stops early: no minutes and no period, or nothing after a colon (`12:`) |
/// | `unexpected token: Am` | `time!(12 Am)` | a token that is neither `:` nor a period, or anything after a complete time (`12:30 Am`) |
/// | `unexpected token: -` | `time!(-1:00)` | a sign: times have none |
///
/// ```compile_fail
/// // error: invalid component: hour was 24
/// const END_OF_DAY: kairo::Time = kairo::macros::time!(24:00);
/// ```
#[proc_macro]
pub fn time(input: TokenStream) -> TokenStream {
    bridge::expand(bridge::MACRO_TIME, input)
}

/// An instant as seconds since 1970-01-01 00:00:00 UTC, checked at compile
/// time, as a `kairo::Timestamp`.
///
/// ```text
/// timestamp!( DATE TIME )                   2024-01-15 13:45:30      a date-time in UTC
/// timestamp!( [-] SECONDS [. FRACTION] )    1_700_000_000, -1.25     seconds since the Unix epoch
/// ```
///
/// - The first form is a UTC date-time written as for [`utc_datetime!`],
///   any date and time form included. No offset may follow it. An input
///   that begins as a date does, a year and then a hyphen, is read in this
///   form only.
/// - The second is a number of seconds, negative before the epoch. Only a
///   minus sign is allowed, not a plus. The fraction is rounded to nine
///   digits, the nearest nanosecond (`1.9999999999` is 2 seconds,
///   `0.9999999999` is 1 second), unlike the fraction
///   of [`time!`], which is cut after nine digits. Write the number in plain
///   decimal: an exponent (`1e3`, `1.5e3`) or a suffix is rejected.
/// - Either way the instant lies between -9999-01-01 00:00:00 and
///   9999-12-31 23:59:59.999999999 UTC, that is from `-377_705_116_800` to
///   `253_402_300_799.999999999` seconds.
///
/// A timestamp holds whole seconds rounded down and the nanoseconds after
/// them, so -1.25 seconds is held as -2 seconds and 750,000,000 nanoseconds.
///
/// ```
/// use kairo::macros::timestamp;
///
/// const LAUNCH: kairo::Timestamp = timestamp!(2024-01-15 13:45:30);
/// assert_eq!((LAUNCH.seconds(), LAUNCH.nanoseconds()), (1_705_326_330, 0));
/// assert_eq!(timestamp!(1_705_326_330), LAUNCH);
///
/// assert_eq!(timestamp!(1970-01-01 0:00), timestamp!(0));
/// assert_eq!(timestamp!(1.5).nanoseconds(), 500_000_000);
///
/// // Before the epoch the seconds round down and the nanoseconds count up.
/// let before = timestamp!(-1.25);
/// assert_eq!((before.seconds(), before.nanoseconds()), (-2, 750_000_000));
/// assert_eq!(timestamp!(1969-12-31 23:59:58.75), before);
///
/// // The extremes.
/// assert_eq!(timestamp!(-9999-01-01 0:00), timestamp!(-377_705_116_800));
/// assert_eq!(timestamp!(9999-12-31 23:59:59.999999999), timestamp!(253_402_300_799.999999999));
/// ```
///
/// # Expansion
///
/// Both forms become seconds and nanoseconds:
///
/// ```text
/// timestamp!(-1.25)  becomes  const { unsafe { ::kairo::Timestamp::__new_unchecked(-2, 750000000) } }
/// ```
///
/// # Errors
///
/// | message | example | cause |
/// |---|---|---|
/// | `timestamp is too large` | `timestamp!(253_402_300_800)` | after 9999-12-31 23:59:59.999999999 UTC |
/// | `timestamp is too small` | `timestamp!(-377_705_116_800.5)` | before -9999-01-01 00:00:00 UTC |
/// | `invalid component: timestamp was 1e3` | `timestamp!(1e3)` | a number that does not read: an exponent (`1.5e3`), a suffix (`1700000000i64`, `1.5f64`), more digits than 64 bits hold; the literal is shown as written |
/// | `unexpected token: +` | `timestamp!(+5)` | a plus sign, or another token where the number belongs |
/// | `unexpected end of input` | `timestamp!(-)` | no number |
/// | `invalid component: month was 13` | `timestamp!(2024-13-01 0:00)` | an invalid date-time: the errors of [`utc_datetime!`], such as `unexpected token: UTC` for an offset after it |
///
/// ```compile_fail
/// // error: timestamp is too large
/// const AFTER_9999: kairo::Timestamp = kairo::macros::timestamp!(253_402_300_800);
/// ```
#[proc_macro]
pub fn timestamp(input: TokenStream) -> TokenStream {
    bridge::expand(bridge::MACRO_TIMESTAMP, input)
}

/// A format description, checked at compile time, as a static description
/// of `kairo::format_description`.
///
/// ```text
/// format_description!( "DESCRIPTION" )                version 1
/// format_description!( version = N, "DESCRIPTION" )   N is 1, 2 or 3
/// ```
///
/// A description is literal text and components in brackets, each
/// component a name with optional `key:value` modifiers:
/// `"[year]-[month]-[day] [hour repr:12]:[minute] [period case:lower]"`.
/// The complete reference of the language, with every component, modifier,
/// value and default, the differences between the versions and every
/// error, is [the last part of this page](#format-descriptions).
///
/// # The macro input
///
/// - `version = N,` selects the version of the language; without it the
///   description is version 1. `N` is the plain integer `1`, `2` or `3`.
/// - The description is one string literal, ordinary or raw (`r"..."`).
///   Versions 1 and 2 also take a byte string (`b"..."`, `br"..."`), whose
///   literal text may be bytes that are not UTF-8. Nothing may follow it.
///
/// # The language in brief
///
/// - Literal text stands for itself. A component is `[name]` or
///   `[name key:value key:value]`, the modifiers separated by whitespace.
/// - Components: `day`, `month`, `ordinal`, `weekday`, `week_number`,
///   `year`, `hour`, `minute`, `second`, `subsecond`, `period`,
///   `offset_hour`, `offset_minute`, `offset_second`, `unix_timestamp`,
///   `ignore` and `end`. Most take `padding:space|zero|none` (zero by
///   default); `month`, `weekday`, `week_number`, `year` and `hour` take a
///   `repr` that chooses their form, such as `[month repr:long]` or
///   `[hour repr:12]`; `ignore` requires `count`.
/// - `[optional [DESCRIPTION]]` is a part that may be missing, and
///   `[first [A] [B] ...]` a choice between alternatives, tried in order.
///   Their nested descriptions go in brackets after a space, at most 64
///   levels deep.
/// - A literal `[` is `[[` in version 1 and `\[` in versions 2 and 3, which
///   also have `\]` and `\\`. Versions 1 and 2 ignore the ASCII case of
///   names, keys and values, and drop a modifier that the chosen form of a
///   component does not use. Version 3 compares them exactly, rejects such
///   a modifier, rejects byte strings and the `range` of `year`, and
///   allows `[optional format:false [...]]`.
///
/// ```
/// use kairo::format_description::modifier::{Minute, Padding};
/// use kairo::format_description::{BorrowedFormatItem, Component, StaticFormatDescription};
/// use kairo::macros::format_description;
///
/// const CLOCK: StaticFormatDescription = format_description!("[hour]:[minute padding:space]");
/// assert_eq!(CLOCK.len(), 3);
/// assert!(matches!(CLOCK[0], BorrowedFormatItem::Component(Component::Hour24(_))));
/// assert_eq!(CLOCK[1], BorrowedFormatItem::StringLiteral(":"));
/// let minute = Minute::default().with_padding(Padding::Space);
/// assert_eq!(CLOCK[2], BorrowedFormatItem::Component(Component::Minute(minute)));
///
/// // Versions 1 and 2 ignore case; each has its own escape for `[`.
/// assert_eq!(format_description!("[HOUR Repr:12]"), format_description!("[hour repr:12]"));
/// assert_eq!(format_description!("[[[day]]"), format_description!(version = 2, r"\[[day]]"));
/// assert_eq!(format_description!("[[[day]]")[0], BorrowedFormatItem::StringLiteral("["));
///
/// // Optional parts and alternatives.
/// let time = format_description!("[hour]:[minute][optional [:[second]]]");
/// assert!(matches!(time[3], BorrowedFormatItem::Optional(_)));
/// let month = format_description!("[first [[month repr:long]] [[month repr:short]]]");
/// assert!(matches!(month[0], BorrowedFormatItem::First(alternatives) if alternatives.len() == 2));
///
/// // Version 3 builds a description of its own type.
/// const STRICT: kairo::format_description::FormatDescriptionV3<'static> =
///     format_description!(version = 3, "[year]-[month]-[day][optional format:false [T]]");
/// assert_eq!(format_description!(version = 3, "[hour repr:24]"), format_description!(version = 3, "[hour]"));
/// # let _ = STRICT;
/// ```
///
/// # Expansion
///
/// Versions 1 and 2 expand to a `StaticFormatDescription`, a slice of
/// `BorrowedFormatItem`s with one element per top-level item; version 3 to
/// a `FormatDescriptionV3` built from one tree. Each component carries only
/// the settings that differ from its defaults:
///
/// ```text
/// format_description!("[hour]:[minute padding:space]")
/// becomes
/// const {
///     use ::kairo::format_description::{*, modifier::*};
///     &[
///         BorrowedFormatItem::Component { 0: Component::Hour24(Hour24::default()) },
///         BorrowedFormatItem::StringLiteral(":"),
///         BorrowedFormatItem::Component { 0: Component::Minute({ Minute::default().with_padding(Padding::Space) }) },
///     ] as StaticFormatDescription
/// }
///
/// format_description!(version = 3, "[day]")
/// becomes
/// const {
///     use ::kairo::format_description::__private::*;
///     use ::kairo::format_description::modifier::*;
///     FormatDescriptionV3Inner::Day(Day::default()).into_opaque()
/// }
/// ```
///
/// # Errors
///
/// Errors of the macro input underline the token at fault:
///
/// | message | example |
/// |---|---|
/// | `expected string literal` | `format_description!()`, `format_description!(hour)` |
/// | `unexpected token: ,` | `format_description!("[hour]", "[minute]")`: anything after the string |
/// | `byte strings are not permitted` | `format_description!(version = 3, b"[hour]")` |
/// | `invalid string literal` | `format_description!(version = 2, "\q[hour]")`: text the compiler reports first, as this escape |
/// | ``expected `=` `` | `format_description!(version 2, "[hour]")` |
/// | `expected 1, 2, or 3` | `format_description!(version = v2, "[hour]")` |
/// | `invalid format description version` | `format_description!(version = 4, "[hour]")`, also `2u8` |
/// | `unexpected token: "[hour]"` | `format_description!(version = 2 "[hour]")`: the comma is missing |
///
/// An error inside the description underlines the whole string literal and
/// says what is wrong: `invalid component` (`"[foo]"`), `invalid modifier
/// key` (`"[day foo:bar]"`), `invalid modifier value` (`"[hour repr:13]"`),
/// `unclosed bracket` (`"[hour"`), `expected component name` (`"[]"`),
/// `format description is nested too deeply`, and the rest listed in
/// [the reference](#error-messages). In version 3 a modifier without effect names itself, as in
/// `the 'padding' modifier is not valid for long month`.
///
/// ```compile_fail
/// // error: the 'padding' modifier is not valid for long month
/// const MONTH: kairo::format_description::FormatDescriptionV3<'static> =
///     kairo::macros::format_description!(version = 3, "[month repr:long padding:space]");
/// ```
///
#[doc = include_str!("../docs/format-descriptions.md")]
// The reference quotes the macro's messages as they are printed, and they
// name modifiers such as 'case_sensitive' without backticks.
#[allow(clippy::doc_markdown)]
#[proc_macro]
pub fn format_description(input: TokenStream) -> TokenStream {
    bridge::expand(bridge::MACRO_FORMAT_DESCRIPTION, input)
}
