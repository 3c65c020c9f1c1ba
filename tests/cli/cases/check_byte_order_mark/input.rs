pub const D: kairo::Date = kairo::macros::date!(2024-02-30);
