//! The settings of each component: one record per component, built in
//! constant evaluation from `default()` and `with_*` builders.

use core::num::NonZero;

/// How a number is padded to its width.
#[derive(Debug, Clone, Copy, PartialEq, Eq)]
pub enum Padding {
    Space,
    Zero,
    None,
}

/// Whether input left after the description is an error.
#[derive(Debug, Clone, Copy, PartialEq, Eq)]
pub enum TrailingInput {
    Prohibit,
    Discard,
}

/// How many digits of a fraction of a second.
#[derive(Debug, Clone, Copy, PartialEq, Eq)]
pub enum SubsecondDigits {
    One,
    Two,
    Three,
    Four,
    Five,
    Six,
    Seven,
    Eight,
    Nine,
    OneOrMore,
}

/// Records whose settings all have defaults; every builder returns the
/// record with one setting changed.
macro_rules! records {
    ($($name:ident { $($field:ident: $ty:ty = $default:expr_2021, $builder:ident;)* })*) => {$(
        #[derive(Debug, Clone, Copy, PartialEq, Eq)]
        pub struct $name {
            $(pub $field: $ty,)*
        }

        impl $name {
            #[allow(clippy::should_implement_trait)]
            pub const fn default() -> Self {
                Self { $($field: $default,)* }
            }

            $(
                // A one-setting record has nothing left for `..self` to fill.
                #[allow(clippy::needless_update)]
                pub const fn $builder(self, $field: $ty) -> Self {
                    Self { $field, ..self }
                }
            )*
        }
    )*};
}

/// Records that share one list of settings, given as one braced tree.
macro_rules! records_like {
    ($settings:tt $($name:ident)*) => {
        records! { $($name $settings)* }
    };
}

records_like! {
    { padding: Padding = Padding::Zero, with_padding; }
    Day MonthNumerical Ordinal WeekNumberIso WeekNumberSunday WeekNumberMonday CalendarYearLastTwo IsoYearLastTwo
    Hour12 Hour24 Minute Second OffsetMinute OffsetSecond
}

records_like! {
    { case_sensitive: bool = true, with_case_sensitive; }
    MonthShort MonthLong WeekdayShort WeekdayLong
}

records_like! {
    { one_indexed: bool = true, with_one_indexed; }
    WeekdaySunday WeekdayMonday
}

records_like! {
    {
        padding: Padding = Padding::Zero, with_padding;
        sign_is_mandatory: bool = false, with_sign_is_mandatory;
    }
    CalendarYearFullStandardRange IsoYearFullStandardRange CalendarYearCenturyStandardRange IsoYearCenturyStandardRange
}

records_like! {
    { sign_is_mandatory: bool = false, with_sign_is_mandatory; }
    UnixTimestampSecond UnixTimestampMillisecond UnixTimestampMicrosecond UnixTimestampNanosecond
}

records! {
    OffsetHour {
        sign_is_mandatory: bool = false, with_sign_is_mandatory;
        padding: Padding = Padding::Zero, with_padding;
    }
    Period {
        is_uppercase: bool = true, with_is_uppercase;
        case_sensitive: bool = true, with_case_sensitive;
    }
    Subsecond { digits: SubsecondDigits = SubsecondDigits::OneOrMore, with_digits; }
    End { trailing_input: TrailingInput = TrailingInput::Prohibit, with_trailing_input; }
}

/// Skips a number of bytes; the count has no default.
#[derive(Debug, Clone, Copy, PartialEq, Eq)]
pub struct Ignore {
    pub count: NonZero<u16>,
}

impl Ignore {
    pub const fn count(count: NonZero<u16>) -> Self {
        Self { count }
    }
}
