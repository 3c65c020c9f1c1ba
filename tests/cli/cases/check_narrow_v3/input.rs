// Every error of a v3 description that has a position, underlined where it
// lies; v3 compares names exactly and rejects what v1 and v2 ignore.
format_description!(version = 3, "[Hour]");
format_description!(version = 3, r##"[year] "#" [month repr:Long]"##);
format_description!(version = 3, "[weekday \u{1F600}:x]");
format_description!(version = 3, "\u{1F600} [day padding:none");
format_description!(version = 3, "[]");
format_description!(version = 3, "[day :none]");
format_description!(version = 3, "[day padding:]");
format_description!(version = 3, "\\n");
format_description!(version = 3, "[first]");
format_description!(version = 3, "[first [a] [b]] [optional]");
format_description!(version = 3, "[optional format:true format:false [x]]");
format_description!(version = 3, "[month repr:numerical case_sensitive:true]");
format_description!(version = 3, "[month repr:long padding:zero]");
format_description!(version = 3, "[month repr:short padding:zero]");
format_description!(version = 3, "[weekday repr:short one_indexed:true]");
format_description!(version = 3, "[weekday repr:long one_indexed:true]");
format_description!(version = 3, "[weekday repr:monday case_sensitive:false]");
format_description!(version = 3, "[year range:standard]");
format_description!(version = 3, "[year repr:last_two sign:mandatory]");
format_description!(version = 3, "[day [x]]");
format_description!(version = 3, b"[day]");
