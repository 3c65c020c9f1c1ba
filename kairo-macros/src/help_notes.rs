//! Help notes in the compiler's own output, with the `nightly` feature on a
//! nightly compiler: the one place that uses the compiler's unstable
//! proc-macro interface, `Diagnostic` (`proc_macro_diagnostic`), and
//! `Literal::subspan` and `Span::join` (`proc_macro_span`). A nightly that
//! changes them breaks only the builds that turned the feature on.

use std::ops::Range;

use proc_macro::{Diagnostic, Level, Literal, Span};

/// Emits `note` as a help diagnostic of its own, which the compiler shows
/// just before the macro's `compile_error!`: under bytes `part` of the
/// literal at `start` when it names some, else from `start` to `end`.
///
/// The note stands apart from the error because attaching it
/// (`span_help`) would mean emitting the error as a `Diagnostic` too, which
/// leaves the macro nothing to expand to that the compiler passes over in
/// silence, as it does `compile_error!`. `Diagnostic` takes no suggested
/// edit, so a note's fix is said in its words alone.
pub fn show(note: &str, start: Span, end: Span, part: Option<Range<usize>>) {
    let at = match part {
        Some(part) => literal_part(start, part),
        None => start.join(end),
    };
    Diagnostic::spanned(at.unwrap_or(start), Level::Help, note).emit();
}

/// The encoded input with what a core that shows help notes reads after the
/// trees: a byte per tree, 1 where it ends where the next one starts in the
/// source, so that the core writes the invocation out as the source lexes.
pub fn with_touches(mut encoded: Vec<u8>, spans: &[Span]) -> Vec<u8> {
    for (i, span) in spans.iter().enumerate() {
        encoded.push(u8::from(spans.get(i + 1).is_some_and(|next| touches(*span, *next))));
    }
    encoded
}

fn touches(span: Span, next: Span) -> bool {
    let (end, start) = (span.end(), next.start());
    end.line() == start.line() && end.column() == start.column() && span.file() == next.file()
}

/// Bytes `part` of the source text of the literal at `span`. `subspan`
/// measures the span of the literal it is called on, so any literal given
/// that span will do.
fn literal_part(span: Span, part: Range<usize>) -> Option<Span> {
    let mut literal = Literal::u8_unsuffixed(0);
    literal.set_span(span);
    literal.subspan(part)
}
