// The literal may span lines, and comments are dropped.
kairo::macros::date!{
    2024 - 02 /* February */ - 29
}
