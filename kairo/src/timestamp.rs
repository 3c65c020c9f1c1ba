//! An instant as a count since the Unix epoch.

use core::fmt;

/// Seconds since 1970-01-01T00:00:00 UTC, floored, and the nanoseconds
/// counted upward from them.
#[derive(Debug, Clone, Copy, PartialEq, Eq)]
pub struct Timestamp {
    seconds: i64,
    nanoseconds: u32,
}

impl Timestamp {
    /// # Safety
    ///
    /// `seconds` lies within the years -9999..=9999 and `nanoseconds` <
    /// 1,000,000,000.
    #[doc(hidden)]
    pub const unsafe fn __new_unchecked(seconds: i64, nanoseconds: u32) -> Self {
        Self { seconds, nanoseconds }
    }

    pub const fn seconds(self) -> i64 {
        self.seconds
    }

    pub const fn nanoseconds(self) -> u32 {
        self.nanoseconds
    }
}

/// The seconds as a decimal number, `-1.25` (kept as -2 and 750,000,000
/// nanoseconds up from there); the fraction only where there is one.
impl fmt::Display for Timestamp {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        if self.seconds >= 0 || self.nanoseconds == 0 {
            write!(f, "{}", self.seconds)?;
            return crate::write_fraction(f, self.nanoseconds);
        }
        // Below zero the fraction counts down from the next whole second.
        write!(f, "-{}", self.seconds.unsigned_abs() - 1)?;
        crate::write_fraction(f, 1_000_000_000 - self.nanoseconds)
    }
}
