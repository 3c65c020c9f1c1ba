//! Carries one invocation's tokens to the C++ core and its answer back.
//!
//! The buffers' layout is written down in `core/kairo/entry/wire.h`; its
//! definitions become the constants of `wire`. Nothing here looks at what
//! the tokens mean.

use std::io::Write;
use std::marker::PhantomData;
use std::mem::MaybeUninit;
use std::ptr;

use proc_macro::{Delimiter, Group, Ident, Literal, Punct, Spacing, Span, TokenStream, TokenTree};

// Some definitions serve only the core's side of the format.
#[allow(dead_code)]
mod wire {
    include!(concat!(env!("OUT_DIR"), "/wire.rs"));
}

pub use wire::{
    MACRO_DATE, MACRO_DATETIME, MACRO_FORMAT_DESCRIPTION, MACRO_OFFSET, MACRO_TIME, MACRO_TIMESTAMP, MACRO_UTC_DATETIME,
};

#[repr(C)]
struct Output {
    data: *mut u8,
    len: usize,
    heap: *mut u8,
}

unsafe extern "C" {
    fn kairo_run_macro(
        macro_id: u8,
        input: *const u8,
        input_len: usize,
        room: *mut u8,
        room_len: usize,
        out: *mut Output,
    );
    fn kairo_release(out: *mut Output);
}

/// The core's answer, in the room lent to it or in a block of its own,
/// which goes back to the core when the answer drops, a panic included.
struct Answer<'room> {
    output: Output,
    room: PhantomData<&'room mut [u8]>,
}

impl Answer<'_> {
    fn bytes(&self) -> &[u8] {
        // SAFETY: the core wrote `len` bytes at `data`, which is not null:
        // in the room that this answer borrows, or in its block, which
        // lives until the answer drops.
        unsafe { std::slice::from_raw_parts(self.output.data, self.output.len) }
    }
}

impl Drop for Answer<'_> {
    fn drop(&mut self) {
        // SAFETY: the buffer came from kairo_run_macro and is released once.
        unsafe { kairo_release(&raw mut self.output) }
    }
}

/// The room lent to the core for its answer: enough for a literal's, so
/// that only longer answers cost the core an allocation.
const ROOM_BYTES: usize = 1024;

/// Expands one invocation of the macro `macro_id`.
pub fn expand(macro_id: u8, input: TokenStream) -> TokenStream {
    let mut spans = Vec::new();
    let encoded = encode(input, &mut spans);
    #[cfg(kairo_help_notes)]
    let encoded = crate::help_notes::with_touches(encoded, &spans);
    let mut room = MaybeUninit::<[u8; ROOM_BYTES]>::uninit();
    let answer = call_core(macro_id, &encoded, &mut room);
    decode(answer.bytes(), &spans)
}

/// Runs the core on the encoded input, its answer written into `room` for
/// as long as it fits.
fn call_core<'room>(macro_id: u8, input: &[u8], room: &'room mut MaybeUninit<[u8; ROOM_BYTES]>) -> Answer<'room> {
    let mut answer =
        Answer { output: Output { data: ptr::null_mut(), len: 0, heap: ptr::null_mut() }, room: PhantomData };
    // SAFETY: the input buffer is valid for its length, the room for
    // ROOM_BYTES writes; the core fills `output`.
    unsafe {
        kairo_run_macro(
            macro_id,
            input.as_ptr(),
            input.len(),
            room.as_mut_ptr().cast(),
            ROOM_BYTES,
            &raw mut answer.output,
        );
    }
    assert!(!answer.output.data.is_null(), "kairo-macros: the core ran out of memory");
    answer
}

// The compiler's proc-macro interface runs unoptimised in a dev build, like
// this crate: each token costs the fewest calls here, and its text is
// formatted once, straight into the buffer.
fn encode(input: TokenStream, spans: &mut Vec<Span>) -> Vec<u8> {
    let mut out = Vec::with_capacity(256);
    out.extend_from_slice(&[0; 4]);
    encode_trees(input, &mut out, spans);
    let count = u32::try_from(spans.len()).expect("kairo-macros: more than 2^32 input tokens");
    out[..4].copy_from_slice(&count.to_le_bytes());
    out
}

/// Appends the trees of `input`, each with its span at the index it is sent
/// under. A `$x:literal` or `$x:expr` fragment of `macro_rules!` arrives in an
/// invisible group: its trees are sent in its place, so that the core reads
/// what the user wrote and underlines it where it was written.
fn encode_trees(input: TokenStream, out: &mut Vec<u8>, spans: &mut Vec<Span>) {
    for tree in input {
        let span = tree.span();
        match tree {
            TokenTree::Group(group) => {
                let delimiter = match group.delimiter() {
                    Delimiter::None => {
                        encode_trees(group.stream(), out, spans);
                        continue;
                    }
                    Delimiter::Parenthesis => wire::DELIMITER_PARENTHESIS,
                    Delimiter::Brace => wire::DELIMITER_BRACE,
                    Delimiter::Bracket => wire::DELIMITER_BRACKET,
                };
                out.extend_from_slice(&[wire::GROUP, delimiter, 0, 0, 0, 0]);
                push_text(out, &group);
            }
            TokenTree::Ident(ident) => {
                out.extend_from_slice(&[wire::IDENT, 0, 0, 0, 0]);
                push_text(out, &ident);
            }
            TokenTree::Punct(punct) => {
                let spacing = if punct.spacing() == Spacing::Joint { wire::SPACING_JOINT } else { wire::SPACING_ALONE };
                out.extend_from_slice(&[wire::PUNCT, punct.as_char() as u8, spacing]);
            }
            TokenTree::Literal(literal) => {
                out.extend_from_slice(&[wire::LITERAL, 0, 0, 0, 0]);
                push_text(out, &literal);
            }
        }
        spans.push(span);
    }
}

/// The token's text form, after the u32 length placeholder that ends `out`.
fn push_text(out: &mut Vec<u8>, token: &dyn std::fmt::Display) {
    let at = out.len();
    write!(out, "{token}").expect("writing to a Vec cannot fail");
    let len = u32::try_from(out.len() - at).expect("kairo-macros: a token's text longer than 4 GiB");
    out[at - 4..at].copy_from_slice(&len.to_le_bytes());
}

/// Reads the core's answer. Indexing a slice by position is the one
/// operation an unoptimised build does not turn into a function call, so
/// the reader uses nothing else on its hot paths, and widens bytes with `as`
/// rather than `From`, which is a call.
struct Reader<'a> {
    bytes: &'a [u8],
    pos: usize,
}

#[allow(clippy::cast_lossless)]
impl<'a> Reader<'a> {
    fn u8(&mut self) -> u8 {
        let byte = self.bytes[self.pos];
        self.pos += 1;
        byte
    }

    fn u32(&mut self) -> u32 {
        let b = self.bytes;
        let p = self.pos;
        self.pos += 4;
        b[p] as u32 | (b[p + 1] as u32) << 8 | (b[p + 2] as u32) << 16 | (b[p + 3] as u32) << 24
    }

    // The bytes are the value's two's complement, which `as` reinterprets.
    #[allow(clippy::cast_possible_wrap)]
    fn i64(&mut self) -> i64 {
        let b = self.bytes;
        let p = self.pos;
        self.pos += 8;
        let mut value = 0u64;
        let mut i = 8;
        while i > 0 {
            i -= 1;
            value = value << 8 | b[p + i] as u64;
        }
        value as i64
    }

    fn text(&mut self) -> &'a [u8] {
        let b = self.bytes;
        let p = self.pos;
        let n = b[p] as usize | (b[p + 1] as usize) << 8 | (b[p + 2] as usize) << 16 | (b[p + 3] as usize) << 24;
        self.pos = p + 4 + n;
        &b[p + 4..self.pos]
    }

    fn str(&mut self) -> &'a str {
        std::str::from_utf8(self.text()).expect("kairo-macros: the core wrote text that is not UTF-8")
    }

    fn span(&mut self, spans: &[Span]) -> Span {
        match self.u8() {
            wire::SPAN_CALL_SITE => Span::call_site(),
            wire::SPAN_MIXED_SITE => Span::mixed_site(),
            wire::SPAN_INPUT => spans[self.u32() as usize],
            wire::SPAN_INPUT_START => spans[self.u32() as usize].start(),
            wire::SPAN_INPUT_END => spans[self.u32() as usize].end(),
            kind => panic!("kairo-macros: unknown span kind {kind} in the core's output"),
        }
    }
}

fn decode(bytes: &[u8], spans: &[Span]) -> TokenStream {
    let mut reader = Reader { bytes, pos: 1 };
    // The core's panic becomes this macro's own, with the core's message.
    assert!(bytes[0] != wire::STATUS_PANIC, "{}", reader.str());
    #[cfg(kairo_help_notes)]
    if bytes[0] == wire::STATUS_HELP {
        show_help(&mut reader, spans);
    }
    // Open groups, innermost last, each with the trees of the level around
    // it, so that nesting costs no recursion. The usual span of each kind
    // of tree is tested in place, and a call-site span, which a new tree
    // already has, is not set again.
    let mut open: Vec<(Delimiter, Option<Span>, Vec<TokenTree>)> = Vec::new();
    let mut trees: Vec<TokenTree> = Vec::new();
    while reader.pos < bytes.len() {
        let op = bytes[reader.pos];
        reader.pos += 1;
        let tree = match op {
            wire::OP_PUNCT => {
                let ch = bytes[reader.pos] as char;
                let spacing =
                    if bytes[reader.pos + 1] == wire::SPACING_JOINT { Spacing::Joint } else { Spacing::Alone };
                reader.pos += 2;
                let mut punct = Punct::new(ch, spacing);
                if bytes[reader.pos] == wire::SPAN_CALL_SITE {
                    reader.pos += 1;
                } else {
                    punct.set_span(reader.span(spans));
                }
                TokenTree::Punct(punct)
            }
            wire::OP_IDENT => {
                let span = if bytes[reader.pos] == wire::SPAN_MIXED_SITE {
                    reader.pos += 1;
                    Span::mixed_site()
                } else {
                    reader.span(spans)
                };
                TokenTree::Ident(Ident::new(reader.str(), span))
            }
            wire::OP_GROUP_BEGIN => {
                let delimiter = decode_delimiter(bytes[reader.pos]);
                reader.pos += 1;
                let span = if bytes[reader.pos] == wire::SPAN_CALL_SITE {
                    reader.pos += 1;
                    None
                } else {
                    Some(reader.span(spans))
                };
                open.push((delimiter, span, std::mem::take(&mut trees)));
                continue;
            }
            wire::OP_GROUP_END => {
                let (delimiter, span, outer) = open.pop().expect("kairo-macros: unbalanced group in the core's output");
                let mut group = Group::new(delimiter, std::mem::replace(&mut trees, outer).into_iter().collect());
                if let Some(span) = span {
                    group.set_span(span);
                }
                TokenTree::Group(group)
            }
            wire::OP_INTEGER | wire::OP_STRING | wire::OP_BYTE_STRING => {
                let at_call_site = bytes[reader.pos] == wire::SPAN_CALL_SITE;
                let span = if at_call_site {
                    reader.pos += 1;
                    Span::call_site()
                } else {
                    reader.span(spans)
                };
                let mut literal = match op {
                    wire::OP_INTEGER => Literal::i64_unsuffixed(reader.i64()),
                    wire::OP_STRING => Literal::string(reader.str()),
                    _ => Literal::byte_string(reader.text()), // wire::OP_BYTE_STRING
                };
                if !at_call_site {
                    literal.set_span(span);
                }
                TokenTree::Literal(literal)
            }
            op => panic!("kairo-macros: unknown operation {op} in the core's output"),
        };
        trees.push(tree);
    }
    trees.into_iter().collect()
}

/// Shows the help note that comes before a compile error's trees: at the
/// part of a literal it names, or over the range it names.
#[cfg(kairo_help_notes)]
fn show_help(reader: &mut Reader, spans: &[Span]) {
    let note = reader.str();
    let start = reader.span(spans);
    let end = reader.span(spans);
    let part = if reader.u8() == 1 {
        let begin = reader.u32() as usize;
        Some(begin..reader.u32() as usize)
    } else {
        None
    };
    crate::help_notes::show(note, start, end, part);
}

fn decode_delimiter(byte: u8) -> Delimiter {
    match byte {
        wire::DELIMITER_PARENTHESIS => Delimiter::Parenthesis,
        wire::DELIMITER_BRACE => Delimiter::Brace,
        wire::DELIMITER_BRACKET => Delimiter::Bracket,
        wire::DELIMITER_NONE => Delimiter::None,
        byte => panic!("kairo-macros: unknown delimiter {byte} in the core's output"),
    }
}
