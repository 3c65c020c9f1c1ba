//! A calendar date.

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
}
