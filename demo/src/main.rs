//! Builds a value with each kairo macro and prints it.

fn main() {
    println!("kairo-macros demo");
}
