//! An offset from UTC.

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
