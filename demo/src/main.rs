//! Builds a value with each kairo macro and prints it, as ISO 8601 text and
//! as the fields it holds.

use std::fmt::{Debug, Display};

const WIDTH: usize = 34;

fn show(invocation: &str, value: impl Display + Debug) {
    println!("{invocation:<WIDTH$} = {value}");
    println!("{:<WIDTH$}   {value:?}", "");
}

fn main() {
    println!("kairo-macros demo");
    show("date!(2024-02-29)", kairo::macros::date!(2024 - 02 - 29));
    show("date!(2020-W53-7)", kairo::macros::date!(2020 - W53 - 7));
    show("time!(1:30:15.25 pm)", kairo::macros::time!(1:30:15.25 pm));
    show("offset!(-5:30)", kairo::macros::offset!(-5:30));
    show("datetime!(2024-01-15 13:45)", kairo::macros::datetime!(2024-01-15 13:45));
    show("datetime!(2024-01-15 13:45 UTC)", kairo::macros::datetime!(2024-01-15 13:45 UTC));
    show("utc_datetime!(2024-01-15 13:45)", kairo::macros::utc_datetime!(2024-01-15 13:45));
    show("timestamp!(-1.25)", kairo::macros::timestamp!(-1.25));
    // A description is not a value to write as a date: its items only.
    println!(
        "{:<WIDTH$} = {:?}",
        r#"format_description!("[hour]:[minute]")"#,
        kairo::macros::format_description!("[hour]:[minute]")
    );
    println!(
        "{:<WIDTH$} = {:?}",
        r#"format_description!(version = 2, r"\[[year sign:mandatory]")"#,
        kairo::macros::format_description!(version = 2, r"\[[year sign:mandatory]")
    );
    println!(
        "{:<WIDTH$} = {:?}",
        r#"format_description!(version = 3, "[hour repr:12] [period case:lower]")"#,
        kairo::macros::format_description!(version = 3, "[hour repr:12] [period case:lower]")
    );
}
