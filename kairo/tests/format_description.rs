//! `format_description!` in each version, compared with descriptions built
//! by hand from the same runtime types.

use core::num::NonZero;

use kairo::format_description::__private::FormatDescriptionV3Inner as V3;
use kairo::format_description::modifier::*;
use kairo::format_description::{BorrowedFormatItem as Item, Component, FormatDescriptionV3, StaticFormatDescription};
use kairo::macros::format_description;

#[test]
fn v1_components_and_literals() {
    const DESCRIPTION: StaticFormatDescription = format_description!("[hour]:[minute]");
    const EXPECTED: StaticFormatDescription = &[
        Item::Component(Component::Hour24(Hour24::default())),
        Item::StringLiteral(":"),
        Item::Component(Component::Minute(Minute::default())),
    ];
    assert_eq!(DESCRIPTION, EXPECTED);
}

#[test]
fn v1_names_ignore_case_and_double_brackets_escape() {
    const DESCRIPTION: StaticFormatDescription = format_description!("[[[DAY Padding:Space]");
    const EXPECTED: StaticFormatDescription =
        &[Item::StringLiteral("["), Item::Component(Component::Day(Day::default().with_padding(Padding::Space)))];
    assert_eq!(DESCRIPTION, EXPECTED);
}

#[test]
fn v1_double_brackets_escape_inside_a_nested_description() {
    const DESCRIPTION: StaticFormatDescription = format_description!("[optional [a[[b]] c[optional [[[]] [hour]");
    const EXPECTED: StaticFormatDescription = &[
        Item::Optional(&Item::StringLiteral("a[b")),
        Item::StringLiteral(" c"),
        Item::Optional(&Item::StringLiteral("[")),
        Item::StringLiteral(" "),
        Item::Component(Component::Hour24(Hour24::default())),
    ];
    assert_eq!(DESCRIPTION, EXPECTED);
}

#[test]
fn v1_single_item_and_empty_description() {
    const SINGLE: StaticFormatDescription = format_description!("[year padding:space sign:mandatory]");
    const YEAR: CalendarYearFullStandardRange =
        CalendarYearFullStandardRange::default().with_padding(Padding::Space).with_sign_is_mandatory(true);
    assert_eq!(SINGLE, &[Item::Component(Component::CalendarYearFullStandardRange(YEAR))]);
    const EMPTY: StaticFormatDescription = format_description!("");
    assert_eq!(EMPTY, &[]);
}

#[test]
fn v1_optional_first_and_ignore() {
    const DESCRIPTION: StaticFormatDescription =
        format_description!("[optional [:[second]]][first [a] [b]][ignore count:3][optional []]");
    const SECONDS: [Item<'static>; 2] =
        [Item::StringLiteral(":"), Item::Component(Component::Second(Second::default()))];
    const EXPECTED: StaticFormatDescription = &[
        Item::Optional(&Item::Compound(&SECONDS)),
        Item::First(&[Item::StringLiteral("a"), Item::StringLiteral("b")]),
        Item::Component(Component::Ignore(Ignore::count(NonZero::new(3).unwrap()))),
        Item::Optional(&Item::Compound(&[])),
    ];
    assert_eq!(DESCRIPTION, EXPECTED);
}

#[test]
fn v2_escapes_and_modifiers() {
    const DESCRIPTION: StaticFormatDescription =
        format_description!(version = 2, r"\[[offset_hour sign:mandatory padding:none]\\[period case:lower]");
    const EXPECTED: StaticFormatDescription = &[
        Item::StringLiteral("["),
        Item::Component(Component::OffsetHour(
            OffsetHour::default().with_sign_is_mandatory(true).with_padding(Padding::None),
        )),
        Item::StringLiteral("\\"),
        Item::Component(Component::Period(Period::default().with_is_uppercase(false))),
    ];
    assert_eq!(DESCRIPTION, EXPECTED);
}

#[test]
fn v2_byte_string_keeps_bytes_that_are_not_utf8() {
    const DESCRIPTION: StaticFormatDescription = format_description!(version = 2, b"\xff-[day]");
    const EXPECTED: StaticFormatDescription =
        &[Item::Literal(b"\xff-"), Item::Component(Component::Day(Day::default()))];
    assert_eq!(DESCRIPTION, EXPECTED);
}

#[test]
fn v3_compound() {
    const DESCRIPTION: FormatDescriptionV3<'static> =
        format_description!(version = 3, "[hour repr:12 padding:none] [period case:lower]");
    const EXPECTED: FormatDescriptionV3<'static> = V3::BorrowedCompound(&[
        V3::Hour12(Hour12::default().with_padding(Padding::None)),
        V3::BorrowedLiteral(" "),
        V3::Period(Period::default().with_is_uppercase(false)),
    ])
    .into_opaque();
    assert_eq!(DESCRIPTION, EXPECTED);
}

#[test]
fn v3_optional_first_ignore_and_end() {
    const DESCRIPTION: FormatDescriptionV3<'static> = format_description!(
        version = 3,
        "[optional format:false [x]][first [[subsecond digits:3]] [[unix_timestamp precision:millisecond]]][ignore count:2][end trailing_input:discard]"
    );
    const EXPECTED: FormatDescriptionV3<'static> = V3::BorrowedCompound(&[
        V3::BorrowedOptional { format: false, item: &V3::BorrowedLiteral("x") },
        V3::BorrowedFirst(&[
            V3::Subsecond(Subsecond::default().with_digits(SubsecondDigits::Three)),
            V3::UnixTimestampMillisecond(UnixTimestampMillisecond::default()),
        ]),
        V3::Ignore(Ignore::count(NonZero::new(2).unwrap())),
        V3::End(End::default().with_trailing_input(TrailingInput::Discard)),
    ])
    .into_opaque();
    assert_eq!(DESCRIPTION, EXPECTED);
}

#[test]
fn v3_single_item_and_empty_description() {
    const SINGLE: FormatDescriptionV3<'static> = format_description!(version = 3, "[weekday repr:monday]");
    assert_eq!(SINGLE, V3::WeekdayMonday(WeekdayMonday::default()).into_opaque());
    const EMPTY: FormatDescriptionV3<'static> = format_description!(version = 3, "");
    assert_eq!(EMPTY, V3::BorrowedCompound(&[]).into_opaque());
}
