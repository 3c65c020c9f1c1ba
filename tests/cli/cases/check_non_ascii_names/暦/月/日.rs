const LEAP: kairo::Date = kairo::macros::date!(2023-02-29);
