// No input at all points at the whole invocation.
const _: kairo::UtcDateTime = kairo::macros::utc_datetime!();
