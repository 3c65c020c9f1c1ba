// Every error of a v1 description that has a position, underlined where it
// lies; v1 has no backslash escapes, so `\` is text and `[[` a bracket.
format_description!("[hour]:[minut]");
format_description!("\u{e9}\t[hour padding:zerro]");
format_description!(r"C:\path [year bogus:1]");
format_description!(r#"[[ "quoted" [day padding:none"#);
format_description!("[hour] [ ]");
format_description!("[hour][]");
format_description!("[day padding]");
format_description!("[day :none]");
format_description!("[day padding:]");
format_description!("[day [x]]");
format_description!("[optional[x]]");
format_description!("[optional [a] [b]]");
format_description!("[optional [x]");
format_description!("[optional format:maybe [x]]");
format_description!("[optional format:false [x]]");
format_description!("[optional format:true format:true [x]]");
format_description!("[ignore]");
format_description!("[ignore count:0]");
format_description!("[ignore count:99999]");
format_description!(b"[day]\xff[\xff]");
format_description!(
    "[year]-[month]-[day] \
     [hour]:[minute]:[secnd]"
);
