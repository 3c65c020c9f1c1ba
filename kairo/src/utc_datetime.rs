//! A date and time of day in UTC.

use core::fmt;

use crate::{Date, Time};

/// A date and time of day in UTC.
#[derive(Debug, Clone, Copy, PartialEq, Eq)]
pub struct UtcDateTime {
    date: Date,
    time: Time,
}

impl UtcDateTime {
    pub const fn new(date: Date, time: Time) -> Self {
        Self { date, time }
    }

    pub const fn date(self) -> Date {
        self.date
    }

    pub const fn time(self) -> Time {
        self.time
    }
}

/// `2024-01-15T13:45:00Z`.
impl fmt::Display for UtcDateTime {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        write!(f, "{}T{}Z", self.date, self.time)
    }
}
