//! A calendar date.

use core::fmt;

/// A day of the proleptic Gregorian calendar, kept as its year and its day of
/// the year.
#[derive(Debug, Clone, Copy, PartialEq, Eq)]
pub struct Date {
    year: i32,
    ordinal: u16,
}

impl Date {
    /// # Safety
    ///
    /// `year` lies in -9999..=9999 and `ordinal` is a day of that year.
    #[doc(hidden)]
    pub const unsafe fn __from_ordinal_date_unchecked(year: i32, ordinal: u16) -> Self {
        Self { year, ordinal }
    }

    /// The astronomical year: 0 is 1 BC.
    pub const fn year(self) -> i32 {
        self.year
    }

    /// The day of the year, January 1 being 1.
    pub const fn ordinal(self) -> u16 {
        self.ordinal
    }

    /// The month (1..=12) and the day of the month that the ordinal day falls on.
    // Both fit a u8: the month index is below 12 and the day at most 31.
    #[allow(clippy::cast_possible_truncation)]
    const fn month_and_day(self) -> (u8, u8) {
        let year = self.year;
        let february = if year % 4 == 0 && (year % 100 != 0 || year % 400 == 0) { 29 } else { 28 };
        let lengths = [31, february, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31];
        let (mut month, mut day) = (0, self.ordinal);
        while day > lengths[month] {
            day -= lengths[month];
            month += 1;
        }
        (month as u8 + 1, day as u8)
    }
}

/// `2024-02-29`; a year before 1 with a minus sign, `-0001-12-31`.
impl fmt::Display for Date {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        let (month, day) = self.month_and_day();
        let sign = if self.year < 0 { "-" } else { "" };
        write!(f, "{sign}{:04}-{month:02}-{day:02}", self.year.unsigned_abs())
    }
}
