//! Every kind of item, at the top level and nested inside `optional` and
//! `first`, expands to a constant that rustc accepts in a `const` item and
//! in a `let` alike, in each version. Only rustc can tell: an expansion
//! that borrows a temporary whose lifetime is not extended reads right and
//! fails to compile (E0716).

use kairo::format_description::{FormatDescriptionV3, StaticFormatDescription};
use kairo::macros::format_description;

/// Passes the descriptions that every version accepts to `$then!`, after
/// `$args`: each body on its own line, then inside `optional`, then as an
/// alternative of `first` (with a second one, so that it stays a `first`).
macro_rules! with_every_version {
    ($then:ident!($($args:tt)*)) => {
        $then!($($args)*
            "", "[optional []]", "[first [] [x]]",
            "x", "[optional [x]]", "[first [x] [y]]",
            "[day]", "[optional [[day]]]", "[first [[day]] [x]]",
            "[day padding:none]", "[optional [[day padding:none]]]", "[first [[day padding:none]] [x]]",
            "[ignore count:3]", "[optional [[ignore count:3]]]", "[first [[ignore count:3]] [x]]",
            "x[day]", "[optional [x[day]]]", "[first [x[day]] [x]]",
            "[optional [[day]]]", "[optional [[optional [[day]]]]]", "[first [[optional [[day]]]] [x]]",
            "[first [x] [[day]]]", "[optional [[first [x] [[day]]]]]", "[first [[first [x] [[day]]]] [x]]",
        );
    };
}

macro_rules! each_compiles {
    ($version:literal, $ty:ty; $($description:literal),* $(,)?) => {
        $({
            const DESCRIPTION: $ty = format_description!(version = $version, $description);
            let description: $ty = format_description!(version = $version, $description);
            assert_eq!(description, DESCRIPTION, "{}", stringify!($description));
        })*
    };
}

/// Adds what versions 1 and 2 alone accept: `first` with no alternative,
/// and literal text that is not UTF-8, which only the top level may hold.
macro_rules! with_versions_1_and_2 {
    ($then:ident!($($args:tt)*)) => {
        with_every_version!($then!($($args)*
            "[first]", "[optional [[first]]]", "[first [[first]] [x]]",
            b"\xff", b"\xff[day]",
        ));
    };
}

#[test]
fn version_1() {
    with_versions_1_and_2!(each_compiles!(1, StaticFormatDescription;));
}

#[test]
fn version_2() {
    with_versions_1_and_2!(each_compiles!(2, StaticFormatDescription;));
}

#[test]
fn version_3() {
    with_every_version!(each_compiles!(3, FormatDescriptionV3<'static>;
        "[optional format:false [[day]]]",
        "[optional [[optional format:false [[day]]]]]",
        "[first [[optional format:false [[day]]]] [x]]",
        "[end trailing_input:discard]", "[optional [[end]]]", "[first [[end]] [x]]",
    ));
}
