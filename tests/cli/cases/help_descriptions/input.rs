// The help note of each description error whose fix is known, and
// neighbours that get none. A component name:
format_description!("[mnth]");
format_description!(version = 3, "[Month]");
format_description!(version = 3, "[MONTH]");
format_description!("[optinal [x]]");
format_description!("[xyzzy]");
// A modifier key:
format_description!("[day foo:bar]");
format_description!("[hour rpr:12]");
format_description!(version = 3, "[year rnage:standard]");
format_description!("[optional fromat:true [x]]");
// A modifier value:
format_description!("[day padding:zeor]");
format_description!("[offset_hour sign:mandatry]");
format_description!("[ignore count:0]");
format_description!(version = 3, "[year range:foo]");
// What version 3 allows:
format_description!("[optional format:false [x]]");
format_description!(version = 2, "[optional format:false [x]]");
format_description!(version = 3, b"[day]");
format_description!(version = 3, b"[day] \xFF");
// Only where the edit holds, and what a name needs:
format_description!(version = 3, "[month case_sensitiv:false]");
format_description!(version = 3, "[month case_sensitive:flase]");
format_description!("[optional format:flase [x]]");
format_description!(b"[optional format:false [x]]");
format_description!(version = 3, b"[\xff]");
format_description!("[optinal]");
format_description!("[ignoe]");
// By a word the user knows, or a range:
format_description!("[am_pm]");
format_description!("[timestamp]");
format_description!(version = 3, "[weekday repr:mon]");
format_description!("[subsecond digits:10]");
