const B: kairo::Date = kairo::macros::date!(2023-02-30);
