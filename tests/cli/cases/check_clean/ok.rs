const OK: kairo::Date = kairo::macros::date!(2024-02-29);
