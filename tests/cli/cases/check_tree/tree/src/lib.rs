//! Valid, invalid and skipped invocations, spelled every way a user may.
use kairo::macros::{date, datetime, format_description, offset, time};

pub const LEAP_DAY: kairo::Date = date!(2024-02-29);
pub const NOT_LEAP: kairo::Date = kairo::macros::date!(2023-02-29);
pub const NOON: kairo::Time = ::kairo::macros::time![12:00];
pub const LATE: kairo::Time = time! { 24:00 };
pub const EAST: kairo::UtcOffset = offset!(+01:00);

// What a fragment stands for is known only where the macro is used: skipped.
macro_rules! date_of {
    ($year:literal) => {
        date!($year-01-01)
    };
}

pub fn moments() -> [kairo::PrimitiveDateTime; 2] {
    [datetime!(2024-01-01 0:00), datetime!(2024-01-01 0:60)]
}

pub const DESCRIPTION: &[kairo::format_description::BorrowedFormatItem<'_>] =
    format_description!(version = 2, "[year]-[month]-[day] [hour]:[minute]:[secnd]");
