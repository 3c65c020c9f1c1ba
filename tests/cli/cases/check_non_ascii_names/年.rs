const LATE: kairo::Time = kairo::macros::time!(24:00);
