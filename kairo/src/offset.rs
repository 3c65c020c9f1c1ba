//! An offset from UTC.

use core::fmt;

/// The difference between a local time and UTC, east of Greenwich positive.
#[derive(Debug, Clone, Copy, PartialEq, Eq)]
pub struct UtcOffset {
    hours: i8,
    minutes: i8,
    seconds: i8,
}

impl UtcOffset {
    /// # Safety
    ///
    /// `hours` lies in -25..=25, `minutes` and `seconds` in -59..=59, and no
    /// two of them have opposite signs.
    #[doc(hidden)]
    pub const unsafe fn __from_hms_unchecked(hours: i8, minutes: i8, seconds: i8) -> Self {
        Self { hours, minutes, seconds }
    }

    pub const fn hours(self) -> i8 {
        self.hours
    }

    pub const fn minutes(self) -> i8 {
        self.minutes
    }

    pub const fn seconds(self) -> i8 {
        self.seconds
    }
}

/// `-05:30`, `+00:00`; the seconds only where there are some, `+01:02:03`.
impl fmt::Display for UtcOffset {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        let sign = if self.hours < 0 || self.minutes < 0 || self.seconds < 0 { '-' } else { '+' };
        write!(f, "{sign}{:02}:{:02}", self.hours.unsigned_abs(), self.minutes.unsigned_abs())?;
        if self.seconds != 0 {
            write!(f, ":{:02}", self.seconds.unsigned_abs())?;
        }
        Ok(())
    }
}
