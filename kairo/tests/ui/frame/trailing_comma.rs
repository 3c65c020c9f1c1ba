// A literal followed by a comma: the comma is the first leftover token.
const _: kairo::Date = kairo::macros::date!(2024-01-01,);
