//! Builds a value with each kairo macro and prints it.

fn main() {
    println!("kairo-macros demo");
    println!("{:<32} = {:?}", "date!(2024-02-29)", kairo::macros::date!(2024 - 02 - 29));
    println!("{:<32} = {:?}", "time!(1:30:15.25 pm)", kairo::macros::time!(1:30:15.25 pm));
    println!("{:<32} = {:?}", "offset!(-5:30)", kairo::macros::offset!(-5:30));
    println!("{:<32} = {:?}", "datetime!(2024-01-15 13:45 UTC)", kairo::macros::datetime!(2024-01-15 13:45 UTC));
    println!("{:<32} = {:?}", "utc_datetime!(2024-01-15 13:45)", kairo::macros::utc_datetime!(2024-01-15 13:45));
    println!("{:<32} = {:?}", "timestamp!(-1.25)", kairo::macros::timestamp!(-1.25));
    println!(
        "{:<32} = {:?}",
        r#"format_description!("[hour]:[minute]")"#,
        kairo::macros::format_description!("[hour]:[minute]")
    );
    println!(
        "{:<32} = {:?}",
        r#"format_description!(version = 2, r"\[[year sign:mandatory]")"#,
        kairo::macros::format_description!(version = 2, r"\[[year sign:mandatory]")
    );
    println!(
        "{:<32} = {:?}",
        r#"format_description!(version = 3, "[hour repr:12] [period case:lower]")"#,
        kairo::macros::format_description!(version = 3, "[hour repr:12] [period case:lower]")
    );
}
