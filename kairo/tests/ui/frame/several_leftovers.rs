// Only the first leftover token is reported.
const _: kairo::Time = kairo::macros::time!(12:30 Am pm);
