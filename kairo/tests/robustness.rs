//! Unusual input that the macros accept: the bytes and values it must give.
//! The compile-fail side is in `tests/ui/robustness`.

use kairo::format_description::modifier::*;
use kairo::format_description::{BorrowedFormatItem as Item, Component, StaticFormatDescription};
use kairo::macros::{date, format_description};

#[test]
fn v2_byte_string_keeps_invalid_utf8_literal_text() {
    const DESCRIPTION: StaticFormatDescription = format_description!(version = 2, b"\xff\xfe[year]\x80");
    const EXPECTED: StaticFormatDescription = &[
        Item::Literal(b"\xff\xfe"),
        Item::Component(Component::CalendarYearFullStandardRange(CalendarYearFullStandardRange::default())),
        Item::Literal(b"\x80"),
    ];
    assert_eq!(DESCRIPTION, EXPECTED);
}

#[test]
fn nul_and_the_largest_code_point_are_literal_text() {
    const DESCRIPTION: StaticFormatDescription = format_description!("\0[day]\u{10FFFF}");
    const EXPECTED: StaticFormatDescription = &[
        Item::StringLiteral("\0"),
        Item::Component(Component::Day(Day::default())),
        Item::StringLiteral("\u{10FFFF}"),
    ];
    assert_eq!(DESCRIPTION, EXPECTED);
}

// The sign applies to the number it precedes, and minus zero is zero.
#[test]
fn negative_zero_year_is_year_zero() {
    assert_eq!(date!(-0000 - 01 - 01), date!(0000 - 01 - 01));
    assert_eq!(date!(-0000 - 01 - 01).year(), 0);
}
