//! Format descriptions: what `format_description!` expands to.
//!
//! Versions 1 and 2 build a [`StaticFormatDescription`], a slice of
//! [`BorrowedFormatItem`]s; version 3 builds a [`FormatDescriptionV3`] from
//! `__private::FormatDescriptionV3Inner`.

mod components;
pub mod modifier;
mod v3;

#[doc(hidden)]
pub mod __private {
    pub use super::v3::FormatDescriptionV3Inner;
}

pub use v3::FormatDescriptionV3;

macro_rules! define_component {
    ($($name:ident),*) => {
        /// One component with its settings.
        #[derive(Debug, Clone, Copy, PartialEq, Eq)]
        pub enum Component {
            $($name(modifier::$name),)*
        }
    };
}

components::with_components!(define_component! {});

/// One item of a version 1 or 2 description.
#[derive(Debug, Clone, Copy, PartialEq, Eq)]
pub enum BorrowedFormatItem<'a> {
    /// Literal text that is not UTF-8.
    Literal(&'a [u8]),
    StringLiteral(&'a str),
    Component(Component),
    Compound(&'a [BorrowedFormatItem<'a>]),
    Optional(&'a BorrowedFormatItem<'a>),
    /// Alternatives, tried in order.
    First(&'a [BorrowedFormatItem<'a>]),
}

/// A version 1 or 2 description built at compile time.
pub type StaticFormatDescription = &'static [BorrowedFormatItem<'static>];
