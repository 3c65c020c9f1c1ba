// Doc comments reach a macro as `#` and `[doc = "..."]`, `#!` for inner
// ones; inside a group they print as written, each ending its line.
use kairo::macros::{date, format_description};

pub fn outer() {
    let _ = date!(/// doc
        2024-01-01);
    let _ = format_description!(/// it's "quoted" \ and	tabbed
        "[hour]");
    let _ = format_description!(/** block */ "[hour]");
    let _ = format_description!(//! inner
        "[hour]");
    let _ = date!(2024-01-01 /*! inner block */);
}

pub fn nested() {
    let _ = date!(2024-01-01 (/// doc
        x));
    let _ = date!(2024-01-01 [/** d */ x /*! e */ y]);
    let _ = date!(2024-01-01 {a //! f
    });
    let _ = date!(2024-01-01 (aaaaaaaaaa bbbbbbbbbbbbb cccccccccccccccc ddddddddddddddd eeeeeeeeeeeeeee fffffffffffffff gggggggg));
}

pub fn not_doc_comments() {
    let _ = date!(//// four slashes
        /**/ /***/ 2024-01-01);
}
