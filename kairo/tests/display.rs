//! Each macro's value, written back in ISO 8601, reads as the literal it was
//! written as. The month and day come from the ordinal day the macros'
//! calendar computed, so this checks that calendar from a second language;
//! ISO week dates are checked against a third computation below.

use kairo::macros::{date, datetime, offset, time, timestamp, utc_datetime};

fn check(rows: &[(String, &str)]) {
    for (shown, expected) in rows {
        assert_eq!(shown, expected);
    }
}

#[test]
fn calendar_dates_read_as_written() {
    check(&[
        (date!(-9999 - 01 - 01).to_string(), "-9999-01-01"),
        (date!(-9999 - 12 - 31).to_string(), "-9999-12-31"),
        (date!(-0400 - 02 - 29).to_string(), "-0400-02-29"),
        (date!(-0100 - 02 - 28).to_string(), "-0100-02-28"),
        (date!(-0100 - 03 - 01).to_string(), "-0100-03-01"),
        (date!(-0004 - 02 - 29).to_string(), "-0004-02-29"),
        (date!(-0001 - 12 - 31).to_string(), "-0001-12-31"),
        (date!(0000 - 01 - 01).to_string(), "0000-01-01"),
        (date!(0000 - 02 - 29).to_string(), "0000-02-29"),
        (date!(0000 - 12 - 31).to_string(), "0000-12-31"),
        (date!(0001 - 01 - 01).to_string(), "0001-01-01"),
        (date!(1582 - 10 - 15).to_string(), "1582-10-15"),
        (date!(1900 - 02 - 28).to_string(), "1900-02-28"),
        (date!(1900 - 03 - 01).to_string(), "1900-03-01"),
        (date!(1970 - 01 - 01).to_string(), "1970-01-01"),
        (date!(2000 - 02 - 29).to_string(), "2000-02-29"),
        (date!(2000 - 03 - 01).to_string(), "2000-03-01"),
        (date!(2023 - 02 - 28).to_string(), "2023-02-28"),
        (date!(2023 - 03 - 01).to_string(), "2023-03-01"),
        (date!(2024 - 02 - 29).to_string(), "2024-02-29"),
        (date!(2024 - 03 - 01).to_string(), "2024-03-01"),
        (date!(2024 - 12 - 31).to_string(), "2024-12-31"),
        (date!(9999 - 02 - 28).to_string(), "9999-02-28"),
        (date!(9999 - 12 - 31).to_string(), "9999-12-31"),
    ]);
}

#[test]
fn every_month_ends_on_its_last_day() {
    check(&[
        (date!(2023 - 01 - 31).to_string(), "2023-01-31"),
        (date!(2023 - 04 - 30).to_string(), "2023-04-30"),
        (date!(2023 - 05 - 31).to_string(), "2023-05-31"),
        (date!(2023 - 06 - 30).to_string(), "2023-06-30"),
        (date!(2023 - 07 - 31).to_string(), "2023-07-31"),
        (date!(2023 - 08 - 31).to_string(), "2023-08-31"),
        (date!(2023 - 09 - 30).to_string(), "2023-09-30"),
        (date!(2023 - 10 - 31).to_string(), "2023-10-31"),
        (date!(2023 - 11 - 30).to_string(), "2023-11-30"),
    ]);
}

#[test]
fn ordinal_dates_read_as_calendar_dates() {
    check(&[
        (date!(2024 - 060).to_string(), "2024-02-29"),
        (date!(2024 - 061).to_string(), "2024-03-01"),
        (date!(2023 - 060).to_string(), "2023-03-01"),
        (date!(2100 - 060).to_string(), "2100-03-01"),
        (date!(-0004 - 060).to_string(), "-0004-02-29"),
        (date!(2024 - 366).to_string(), "2024-12-31"),
        (date!(2023 - 365).to_string(), "2023-12-31"),
    ]);
}

/// Days since 1970-01-01 of a calendar date, counted in 400-year eras of
/// 146,097 days from a year that begins in March: no month table, no
/// ordinal day.
fn days_from_civil(year: i64, month: i64, day: i64) -> i64 {
    let year = if month <= 2 { year - 1 } else { year };
    let era = year.div_euclid(400);
    let year_of_era = year - era * 400;
    let day_of_year = (153 * ((month + 9) % 12) + 2) / 5 + day - 1;
    let day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
    era * 146_097 + day_of_era - 719_468
}

/// The inverse of `days_from_civil`, written as `2024-02-29`.
fn civil_from_days(days: i64) -> String {
    let days = days + 719_468;
    let era = days.div_euclid(146_097);
    let day_of_era = days - era * 146_097;
    let year_of_era = (day_of_era - day_of_era / 1460 + day_of_era / 36_524 - day_of_era / 146_096) / 365;
    let day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
    let month_from_march = (5 * day_of_year + 2) / 153;
    let day = day_of_year - (153 * month_from_march + 2) / 5 + 1;
    let month = if month_from_march < 10 { month_from_march + 3 } else { month_from_march - 9 };
    let year = year_of_era + era * 400 + i64::from(month <= 2);
    let sign = if year < 0 { "-" } else { "" };
    format!("{sign}{:04}-{month:02}-{day:02}", year.abs())
}

/// Week 1 is the week of January 4; weeks run Monday (1) to Sunday (7).
fn iso_week_date_as_calendar_date(year: i64, week: i64, weekday: i64) -> String {
    let january_4 = days_from_civil(year, 1, 4);
    // 1970-01-01 was a Thursday, 3 days after a Monday.
    let monday_of_week_1 = january_4 - (january_4 + 3).rem_euclid(7);
    civil_from_days(monday_of_week_1 + 7 * (week - 1) + weekday - 1)
}

#[test]
fn iso_week_dates_read_as_calendar_dates() {
    let rows = [
        (date!(2024 - W01 - 1), (2024, 1, 1), "2024-01-01"),
        (date!(2021 - W01 - 1), (2021, 1, 1), "2021-01-04"),
        (date!(2022 - W01 - 1), (2022, 1, 1), "2022-01-03"),
        (date!(2019 - W01 - 1), (2019, 1, 1), "2018-12-31"),
        (date!(2008 - W01 - 1), (2008, 1, 1), "2007-12-31"),
        (date!(2020 - W53 - 7), (2020, 53, 7), "2021-01-03"),
        (date!(2004 - W53 - 6), (2004, 53, 6), "2005-01-01"),
        (date!(2026 - W53 - 5), (2026, 53, 5), "2027-01-01"),
        (date!(2024 - W09 - 4), (2024, 9, 4), "2024-02-29"),
        (date!(0000 - W01 - 1), (0, 1, 1), "0000-01-03"),
        (date!(-9999 - W01 - 1), (-9999, 1, 1), "-9999-01-01"),
        (date!(9999 - W52 - 5), (9999, 52, 5), "9999-12-31"),
    ];
    for (date, (year, week, weekday), expected) in rows {
        assert_eq!(iso_week_date_as_calendar_date(year, week, weekday), expected, "{year}-W{week:02}-{weekday}");
        assert_eq!(date.to_string(), expected);
    }
}

#[test]
fn times_show_their_seconds_and_any_fraction() {
    check(&[
        (time!(13:30:15.25).to_string(), "13:30:15.25"),
        (time!(1:30:15.25 pm).to_string(), "13:30:15.25"),
        (time!(12 am).to_string(), "00:00:00"),
        (time!(9:05:07.05).to_string(), "09:05:07.05"),
        (time!(0:00:0.1).to_string(), "00:00:00.1"),
        (time!(0:00:0.000000001).to_string(), "00:00:00.000000001"),
        (time!(23:59:59.999999999).to_string(), "23:59:59.999999999"),
    ]);
}

#[test]
fn offsets_show_one_sign() {
    check(&[
        (offset!(-5:30).to_string(), "-05:30"),
        (offset!(+5:30).to_string(), "+05:30"),
        (offset!(+1).to_string(), "+01:00"),
        (offset!(UTC).to_string(), "+00:00"),
        (offset!(-0:30).to_string(), "-00:30"),
        (offset!(+0:00:30).to_string(), "+00:00:30"),
        (offset!(-25:59:59).to_string(), "-25:59:59"),
    ]);
}

#[test]
fn date_times_join_date_and_time_with_a_t() {
    check(&[
        (datetime!(2024-01-15 13:45).to_string(), "2024-01-15T13:45:00"),
        (datetime!(-9999-01-01 0:00).to_string(), "-9999-01-01T00:00:00"),
        (datetime!(2024-060 23:59:59.5).to_string(), "2024-02-29T23:59:59.5"),
        (datetime!(2024-01-15 13:45 -5:00).to_string(), "2024-01-15T13:45:00-05:00"),
        (datetime!(2024-01-15 13:45 UTC).to_string(), "2024-01-15T13:45:00+00:00"),
        (datetime!(2020-W53-7 1:00 pm +5:45).to_string(), "2021-01-03T13:00:00+05:45"),
        (utc_datetime!(2024-01-15 13:45).to_string(), "2024-01-15T13:45:00Z"),
        (utc_datetime!(2024-02-29 0:00).to_string(), "2024-02-29T00:00:00Z"),
        (utc_datetime!(9999-12-31 23:59:59.999999999).to_string(), "9999-12-31T23:59:59.999999999Z"),
    ]);
}

#[test]
fn timestamps_read_as_seconds() {
    check(&[
        (timestamp!(0).to_string(), "0"),
        (timestamp!(1_700_000_000).to_string(), "1700000000"),
        (timestamp!(1.5).to_string(), "1.5"),
        (timestamp!(1.000000001).to_string(), "1.000000001"),
        (timestamp!(-1).to_string(), "-1"),
        (timestamp!(-1.25).to_string(), "-1.25"),
        (timestamp!(-0.5).to_string(), "-0.5"),
        (timestamp!(-0.000000001).to_string(), "-0.000000001"),
        (timestamp!(253_402_300_799.999999999).to_string(), "253402300799.999999999"),
        (timestamp!(-377_705_116_800).to_string(), "-377705116800"),
        (timestamp!(1970-01-01 0:00).to_string(), "0"),
        (timestamp!(1969-12-31 23:59:59.25).to_string(), "-0.75"),
    ]);
}
