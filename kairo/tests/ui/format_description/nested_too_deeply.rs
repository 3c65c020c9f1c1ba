fn main() {
    let _ = kairo::macros::format_description!(
        version = 2,
        "[optional [[optional [[optional [[optional [[optional [[optional [[optional [[optional [[optional [[optional [[optional [[optional [[optional [[optional [[optional [[optional [[optional [[optional [[optional [[optional [[optional [[optional [[optional [[optional [[optional [[optional [[optional [[optional [[optional [[optional [[optional [[optional [[optional [[optional [[optional [[optional [[optional [[optional [[optional [[optional [[optional [[optional [[optional [[optional [[optional [[optional [[optional [[optional [[optional [[optional [[optional [[optional [[optional [[optional [[optional [[optional [[optional [[optional [[optional [[optional [[optional [[optional [[optional [[optional [[optional [x]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]"
    );
}
