//! A date and time of day, without or with an offset from UTC.

use core::fmt;

use crate::{Date, Time, UtcOffset};

/// A date and time of day in no particular time zone.
#[derive(Debug, Clone, Copy, PartialEq, Eq)]
pub struct PlainDateTime {
    date: Date,
    time: Time,
}

impl PlainDateTime {
    pub const fn new(date: Date, time: Time) -> Self {
        Self { date, time }
    }

    /// The same date and time, read as local to `offset`.
    pub const fn assume_offset(self, offset: UtcOffset) -> OffsetDateTime {
        OffsetDateTime { date: self.date, time: self.time, offset }
    }

    pub const fn date(self) -> Date {
        self.date
    }

    pub const fn time(self) -> Time {
        self.time
    }
}

/// A date and time of day local to a fixed offset from UTC.
#[derive(Debug, Clone, Copy, PartialEq, Eq)]
pub struct OffsetDateTime {
    date: Date,
    time: Time,
    offset: UtcOffset,
}

impl OffsetDateTime {
    pub const fn date(self) -> Date {
        self.date
    }

    pub const fn time(self) -> Time {
        self.time
    }

    pub const fn offset(self) -> UtcOffset {
        self.offset
    }
}

/// `2024-01-15T13:45:00`.
impl fmt::Display for PlainDateTime {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        write!(f, "{}T{}", self.date, self.time)
    }
}

/// `2024-01-15T13:45:00-05:00`: the offset as given, `+00:00` for UTC.
impl fmt::Display for OffsetDateTime {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        write!(f, "{}T{}{}", self.date, self.time, self.offset)
    }
}
