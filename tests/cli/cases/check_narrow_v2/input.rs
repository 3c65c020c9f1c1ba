// Every error of a v2 description that has a position, underlined where it
// lies, through backslash escapes (written `\\` in a cooked literal).
format_description!(version = 2, "\\[[hour]\\]:[minut]");
format_description!(version = 2, r"\[ [hour padding:zerro] \]");
format_description!(version = 2, r#""[year bogus:1]""#);
format_description!(version = 2, "a\\[ [day padding:none");
format_description!(version = 2, "[[day]]");
format_description!(version = 2, "[ \t]");
format_description!(version = 2, "[day padding]");
format_description!(version = 2, "[day :none]");
format_description!(version = 2, "[day padding:]");
format_description!(version = 2, "trailing \\");
format_description!(version = 2, "bad \\x escape");
format_description!(version = 2, r"bad \n escape");
format_description!(version = 2, "[first [a]x]");
format_description!(version = 2, "[optional [a] [b]]");
format_description!(version = 2, "[optional format:false [x]]");
format_description!(version = 2, "[optional f\u{f6}rmat:true [x]]");
format_description!(version = 2, "[ignore count:+0]");
format_description!(version = 2, "[month repr:numeric]");
format_description!(version = 2, b"[hour]\x80[\x80]");
