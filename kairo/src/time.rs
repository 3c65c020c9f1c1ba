//! A time of day.

use core::fmt;

/// A time of day on the 24-hour clock, to the nanosecond.
#[derive(Debug, Clone, Copy, PartialEq, Eq)]
pub struct Time {
    hour: u8,
    minute: u8,
    second: u8,
    nanosecond: u32,
}

impl Time {
    /// # Safety
    ///
    /// `hour` < 24, `minute` < 60, `second` < 60 and `nanosecond` < 1,000,000,000.
    #[doc(hidden)]
    pub const unsafe fn __from_hms_nanos_unchecked(hour: u8, minute: u8, second: u8, nanosecond: u32) -> Self {
        Self { hour, minute, second, nanosecond }
    }

    pub const fn hour(self) -> u8 {
        self.hour
    }

    pub const fn minute(self) -> u8 {
        self.minute
    }

    pub const fn second(self) -> u8 {
        self.second
    }

    pub const fn nanosecond(self) -> u32 {
        self.nanosecond
    }
}

/// `13:30:15.25`: the seconds always, their fraction where there is one.
impl fmt::Display for Time {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        write!(f, "{:02}:{:02}:{:02}", self.hour, self.minute, self.second)?;
        crate::write_fraction(f, self.nanosecond)
    }
}
