//! Version 3 descriptions: a tree of `FormatDescriptionV3Inner` made opaque.

use super::modifier;

macro_rules! define_v3_inner {
    ($($name:ident),*) => {
        /// One node of a version 3 description; the expansion names it
        /// through `__private`.
        #[derive(Debug, Clone, Copy, PartialEq, Eq)]
        pub enum FormatDescriptionV3Inner<'a> {
            BorrowedLiteral(&'a str),
            $($name(modifier::$name),)*
            BorrowedCompound(&'a [FormatDescriptionV3Inner<'a>]),
            BorrowedOptional { format: bool, item: &'a FormatDescriptionV3Inner<'a> },
            BorrowedFirst(&'a [FormatDescriptionV3Inner<'a>]),
        }
    };
}

super::components::with_components!(define_v3_inner! {});

impl<'a> FormatDescriptionV3Inner<'a> {
    pub const fn into_opaque(self) -> FormatDescriptionV3<'a> {
        FormatDescriptionV3 { inner: self }
    }
}

/// A version 3 description.
#[derive(Debug, Clone, Copy, PartialEq, Eq)]
pub struct FormatDescriptionV3<'a> {
    inner: FormatDescriptionV3Inner<'a>,
}
