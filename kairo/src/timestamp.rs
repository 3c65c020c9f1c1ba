//! An instant as a count since the Unix epoch.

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
