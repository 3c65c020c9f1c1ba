macro_rules! stamp {
    ($($t:tt)*) => { kairo::macros::utc_datetime!($($t)*) };
}

const A: kairo::UtcDateTime = kairo::macros::utc_datetime!(2024-06-01 12:00);
const B: i64 = kairo::macros::timestamp!(1_700_000_000);
