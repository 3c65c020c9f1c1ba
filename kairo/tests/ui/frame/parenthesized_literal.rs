// Groups are never opened, so a parenthesized literal is one unexpected token.
const _: kairo::Date = kairo::macros::date!((2024-01-01));
