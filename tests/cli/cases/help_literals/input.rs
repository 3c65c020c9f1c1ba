// The help note of each literal error whose fix is known, and neighbours
// that get none. Out of range, for the input at hand:
date!(2023-02-29);
date!(2023-366);
date!(2021-W53-1);
date!(2024-W01-8);
date!(9999-W52-6);
date!(2024-13-01);
date!(10000-01-01);
time!(24:00);
time!(1:60);
time!(1:00:60);
offset!(+26);
offset!(+1:60);
timestamp!(253_402_300_800);
timestamp!(-377_705_116_801);
// A period glued to its number:
time!(12am);
time!(1pm);
time!(12:30pm);
time!(13pm);
time!(12am:30);
// A `T` between the date and the time:
datetime!(2024-01-15T13:00);
utc_datetime!(2024-01-15T13:00);
date!(2024-01-15T13);
// An exponent:
timestamp!(1e3);
time!(0:00:1.5e1);
// No fix known:
date!(2024/01/01);
// A note only where its edit holds, and the date's note in a date-time:
time!(13:30pm);
datetime!(2024-02-30T13:45);
datetime!(2024-02-30 13:45);
timestamp!(2.5e-10);
timestamp!(2.534023007995e11);
// What is missing:
offset!(5:30);
date!(2024-w09-4);
utc_datetime!(2024-01-15 13:45 UTC);
