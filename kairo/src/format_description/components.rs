//! The 33 components, listed once for every enumeration that holds them.

/// Calls `$callback! { $($prefix)* Day, MonthShort, ..., End }` with the
/// component names in their order.
macro_rules! with_components {
    ($callback:ident! { $($prefix:tt)* }) => {
        $callback! {
            $($prefix)*
            Day, MonthShort, MonthLong, MonthNumerical, Ordinal, WeekdayShort, WeekdayLong, WeekdaySunday,
            WeekdayMonday, WeekNumberIso, WeekNumberSunday, WeekNumberMonday, CalendarYearFullStandardRange,
            IsoYearFullStandardRange, CalendarYearCenturyStandardRange, IsoYearCenturyStandardRange,
            CalendarYearLastTwo, IsoYearLastTwo, Hour12, Hour24, Minute, Period, Second, Subsecond, OffsetHour,
            OffsetMinute, OffsetSecond, Ignore, UnixTimestampSecond, UnixTimestampMillisecond,
            UnixTimestampMicrosecond, UnixTimestampNanosecond, End
        }
    };
}

pub(crate) use with_components;
