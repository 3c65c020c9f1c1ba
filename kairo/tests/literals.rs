//! The literal macros expand to the values they describe, in `const` items
//! as in expressions.

use kairo::macros::{date, datetime, offset, time, timestamp, utc_datetime};
use kairo::{Date, OffsetDateTime, PlainDateTime, Time, Timestamp, UtcDateTime, UtcOffset};

const fn ymd(year: i32, ordinal: u16) -> Date {
    // SAFETY: only called with real days below.
    unsafe { Date::__from_ordinal_date_unchecked(year, ordinal) }
}

const fn hms(hour: u8, minute: u8, second: u8, nanosecond: u32) -> Time {
    // SAFETY: only called with valid times below.
    unsafe { Time::__from_hms_nanos_unchecked(hour, minute, second, nanosecond) }
}

const fn utc_offset(hours: i8, minutes: i8, seconds: i8) -> UtcOffset {
    // SAFETY: only called with valid offsets below.
    unsafe { UtcOffset::__from_hms_unchecked(hours, minutes, seconds) }
}

const fn seconds_since_epoch(seconds: i64, nanoseconds: u32) -> Timestamp {
    // SAFETY: only called with instants in range below.
    unsafe { Timestamp::__new_unchecked(seconds, nanoseconds) }
}

const LEAP_DAY: Date = date!(2024 - 02 - 29);
const HALF_PAST_ONE: Time = time!(1:30:15.25 pm);
const INDIA: UtcOffset = offset!(+5:30);
const MEETING: PlainDateTime = datetime!(2024-01-15 13:45);
const MEETING_IN_NEW_YORK: OffsetDateTime = datetime!(2024-01-15 13:45 -5:00);
const LAUNCH: UtcDateTime = utc_datetime!(2024-01-15 13:45:30);
const LAUNCH_SECONDS: Timestamp = timestamp!(2024-01-15 13:45:30);

#[test]
fn const_items_hold_the_literal_values() {
    assert_eq!(LEAP_DAY, ymd(2024, 60));
    assert_eq!(HALF_PAST_ONE, hms(13, 30, 15, 250_000_000));
    assert_eq!(INDIA, utc_offset(5, 30, 0));
    assert_eq!(MEETING, PlainDateTime::new(ymd(2024, 15), hms(13, 45, 0, 0)));
    assert_eq!(MEETING_IN_NEW_YORK, MEETING.assume_offset(utc_offset(-5, 0, 0)));
    assert_eq!(LAUNCH, UtcDateTime::new(ymd(2024, 15), hms(13, 45, 30, 0)));
    assert_eq!(LAUNCH_SECONDS, seconds_since_epoch(1_705_326_330, 0));
}

#[test]
fn dates_in_every_form() {
    assert_eq!(date!(2024 - 060), ymd(2024, 60));
    assert_eq!(date!(2024 - 366), ymd(2024, 366));
    assert_eq!(date!(2024 - W01 - 1), ymd(2024, 1));
    assert_eq!(date!(2024 - W 01 - 1), ymd(2024, 1));
    assert_eq!(date!(2020 - W53 - 7), ymd(2021, 3));
    assert_eq!(date!(2019 - W01 - 1), ymd(2018, 365));
    assert_eq!(date!(-0001 - 01 - 01), ymd(-1, 1));
    assert_eq!(date!(+2024-01-01), ymd(2024, 1));
    assert_eq!(date!(-9999 - 01 - 01), ymd(-9999, 1));
    assert_eq!(date!(9999 - 12 - 31), ymd(9999, 365));
    assert_eq!(date!(2024 - 1_2 - 0_1), ymd(2024, 336));
    let date = date!(2024 - 02 - 29);
    assert_eq!((date.year(), date.ordinal()), (2024, 60));
}

#[test]
fn times_on_both_clocks() {
    assert_eq!(time!(12 am), hms(0, 0, 0, 0));
    assert_eq!(time!(12 pm), hms(12, 0, 0, 0));
    assert_eq!(time!(12:00:00 AM), hms(0, 0, 0, 0));
    assert_eq!(time!(1 PM), hms(13, 0, 0, 0));
    assert_eq!(time!(11:59:59.999999999 pm), hms(23, 59, 59, 999_999_999));
    assert_eq!(time!(0:30), hms(0, 30, 0, 0));
    assert_eq!(time!(12:59 pm), hms(12, 59, 0, 0));
    assert_eq!(time!(0:00:1_0.000_5), hms(0, 0, 10, 500_000));
    assert_eq!(time!(0:00:0.1234567899), hms(0, 0, 0, 123_456_789));
    assert_eq!(time!(0:00:5.), hms(0, 0, 5, 0));
    let time = time!(23:59:58.5);
    assert_eq!((time.hour(), time.minute(), time.second(), time.nanosecond()), (23, 59, 58, 500_000_000));
}

#[test]
fn offsets_carry_one_sign() {
    assert_eq!(offset!(UTC), utc_offset(0, 0, 0));
    assert_eq!(offset!(utc), utc_offset(0, 0, 0));
    assert_eq!(offset!(+25:59:59), utc_offset(25, 59, 59));
    assert_eq!(offset!(-25:59:59), utc_offset(-25, -59, -59));
    assert_eq!(offset!(-0:30), utc_offset(0, -30, 0));
    assert_eq!(offset!(+0:00:30), utc_offset(0, 0, 30));
    let offset = offset!(-5:30);
    assert_eq!((offset.hours(), offset.minutes(), offset.seconds()), (-5, -30, 0));
}

#[test]
fn date_times_with_and_without_offset() {
    let plain = PlainDateTime::new(ymd(2024, 15), hms(13, 45, 0, 0));
    assert_eq!(datetime!(2024-01-15 13:45), plain);
    assert_eq!(datetime!(2024-01-15 13:45 UTC), plain.assume_offset(utc_offset(0, 0, 0)));
    assert_eq!(datetime!(2024-01-15 13:45 -0:00), plain.assume_offset(utc_offset(0, 0, 0)));
    assert_eq!(datetime!(2024-01-15 13:45 -5:30), plain.assume_offset(utc_offset(-5, -30, 0)));
    assert_eq!(datetime!(2024-01-15 1:45:30.5 pm), PlainDateTime::new(ymd(2024, 15), hms(13, 45, 30, 500_000_000)));
    let attached = datetime!(2024-W03-1 13:45 +1);
    assert_eq!(
        (attached.date(), attached.time(), attached.offset()),
        (ymd(2024, 15), hms(13, 45, 0, 0), utc_offset(1, 0, 0))
    );
    let utc = utc_datetime!(2024-01-15 13:45);
    assert_eq!((utc.date(), utc.time()), (ymd(2024, 15), hms(13, 45, 0, 0)));
}

#[test]
fn timestamps_from_numbers_and_date_times() {
    assert_eq!(timestamp!(0), seconds_since_epoch(0, 0));
    assert_eq!(timestamp!(1_700_000_000), seconds_since_epoch(1_700_000_000, 0));
    assert_eq!(timestamp!(1.5), seconds_since_epoch(1, 500_000_000));
    assert_eq!(timestamp!(1.000000001), seconds_since_epoch(1, 1));
    assert_eq!(timestamp!(1.9999999999), seconds_since_epoch(2, 0));
    assert_eq!(timestamp!(-1), seconds_since_epoch(-1, 0));
    assert_eq!(timestamp!(-1.0), seconds_since_epoch(-1, 0));
    assert_eq!(timestamp!(-1.25), seconds_since_epoch(-2, 750_000_000));
    assert_eq!(timestamp!(-0.5), seconds_since_epoch(-1, 500_000_000));
    assert_eq!(timestamp!(-1.9999999999), seconds_since_epoch(-2, 0));
    assert_eq!(timestamp!(253_402_300_799.999999999), seconds_since_epoch(253_402_300_799, 999_999_999));
    assert_eq!(timestamp!(-377_705_116_800), seconds_since_epoch(-377_705_116_800, 0));
    assert_eq!(timestamp!(1970-01-01 0:00), seconds_since_epoch(0, 0));
    assert_eq!(timestamp!(1969-12-31 23:59:59.25), seconds_since_epoch(-1, 250_000_000));
    assert_eq!(timestamp!(9999-12-31 23:59:59.999999999), seconds_since_epoch(253_402_300_799, 999_999_999));
    assert_eq!(timestamp!(-9999-01-01 0:00), seconds_since_epoch(-377_705_116_800, 0));
    let timestamp = timestamp!(-1.25);
    assert_eq!((timestamp.seconds(), timestamp.nanoseconds()), (-2, 750_000_000));
}
