kairo::macros::format_description!(
    version = 3,
    r#"[year] "quoted" [month repr:long] [weekday repr:long one_indexed:true]"#
);
