//! Carries one invocation's tokens to the C++ core and its answer back.
//!
//! The buffers' layout is written down in `core/kairo/wire.h`; its
//! definitions become the constants of `wire`. Nothing here looks at what
//! the tokens mean.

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
}

extern "C" {
    fn kairo_expand(macro_id: u8, input: *const u8, input_len: usize, out: *mut Output);
    fn kairo_release(out: *mut Output);
}

/// Gives the core's buffer back when the answer has been read, a panic included.
struct Released(Output);

impl Drop for Released {
    fn drop(&mut self) {
        // SAFETY: the buffer came from kairo_expand and is released once.
        unsafe { kairo_release(&mut self.0) }
    }
}

/// Expands one invocation of the macro `macro_id`.
pub fn expand(macro_id: u8, input: TokenStream) -> TokenStream {
    let mut spans = Vec::new();
    let encoded = encode(input, &mut spans);
    let mut output = Released(Output { data: std::ptr::null_mut(), len: 0 });
    // SAFETY: the input buffer is valid for its length; the core fills `output`.
    unsafe { kairo_expand(macro_id, encoded.as_ptr(), encoded.len(), &mut output.0) };
    if output.0.data.is_null() {
        panic!("kairo-macros: the core ran out of memory");
    }
    // SAFETY: the core wrote `len` bytes at `data`, which live until `output` drops.
    let bytes = unsafe { std::slice::from_raw_parts(output.0.data, output.0.len) };
    decode(bytes, &spans)
}

fn encode(input: TokenStream, spans: &mut Vec<Span>) -> Vec<u8> {
    let mut out = vec![0; 4];
    let mut count: u32 = 0;
    for tree in input {
        count += 1;
        spans.push(tree.span());
        match tree {
            TokenTree::Group(group) => {
                out.push(wire::GROUP);
                out.push(encode_delimiter(group.delimiter()));
                push_text(&mut out, group.to_string().as_bytes());
            }
            TokenTree::Ident(ident) => {
                out.push(wire::IDENT);
                push_text(&mut out, ident.to_string().as_bytes());
            }
            TokenTree::Punct(punct) => {
                out.push(wire::PUNCT);
                out.push(punct.as_char() as u8);
                out.push(if punct.spacing() == Spacing::Joint { wire::SPACING_JOINT } else { wire::SPACING_ALONE });
            }
            TokenTree::Literal(literal) => {
                out.push(wire::LITERAL);
                push_text(&mut out, literal.to_string().as_bytes());
            }
        }
    }
    out[..4].copy_from_slice(&count.to_le_bytes());
    out
}

fn push_text(out: &mut Vec<u8>, text: &[u8]) {
    out.extend_from_slice(&(text.len() as u32).to_le_bytes());
    out.extend_from_slice(text);
}

fn encode_delimiter(delimiter: Delimiter) -> u8 {
    match delimiter {
        Delimiter::Parenthesis => wire::DELIMITER_PARENTHESIS,
        Delimiter::Brace => wire::DELIMITER_BRACE,
        Delimiter::Bracket => wire::DELIMITER_BRACKET,
        Delimiter::None => wire::DELIMITER_NONE,
    }
}

struct Reader<'a> {
    bytes: &'a [u8],
    pos: usize,
}

impl<'a> Reader<'a> {
    fn u8(&mut self) -> u8 {
        let byte = self.bytes[self.pos];
        self.pos += 1;
        byte
    }

    fn u32(&mut self) -> u32 {
        u32::from_le_bytes(self.take(4).try_into().expect("four bytes"))
    }

    fn i64(&mut self) -> i64 {
        i64::from_le_bytes(self.take(8).try_into().expect("eight bytes"))
    }

    fn take(&mut self, n: usize) -> &'a [u8] {
        let slice = &self.bytes[self.pos..self.pos + n];
        self.pos += n;
        slice
    }

    fn text(&mut self) -> &'a [u8] {
        let n = self.u32() as usize;
        self.take(n)
    }

    fn str(&mut self) -> &'a str {
        std::str::from_utf8(self.text()).expect("kairo-macros: the core wrote text that is not UTF-8")
    }

    fn span(&mut self, spans: &[Span]) -> Span {
        match self.u8() {
            wire::SPAN_CALL_SITE => Span::call_site(),
            wire::SPAN_MIXED_SITE => Span::mixed_site(),
            kind => {
                let span = spans[self.u32() as usize];
                match kind {
                    wire::SPAN_INPUT_START => span.start(),
                    wire::SPAN_INPUT_END => span.end(),
                    _ => span,
                }
            }
        }
    }

    fn at_end(&self) -> bool {
        self.pos == self.bytes.len()
    }
}

fn decode(bytes: &[u8], spans: &[Span]) -> TokenStream {
    let mut reader = Reader { bytes, pos: 0 };
    if reader.u8() == wire::STATUS_PANIC {
        panic!("{}", reader.str());
    }
    // Open groups, innermost last, so that nesting costs no recursion.
    let mut open: Vec<(Delimiter, Span, Vec<TokenTree>)> = Vec::new();
    let mut top: Vec<TokenTree> = Vec::new();
    while !reader.at_end() {
        let op = reader.u8();
        let tree = match op {
            wire::OP_GROUP_BEGIN => {
                let delimiter = decode_delimiter(reader.u8());
                let span = reader.span(spans);
                open.push((delimiter, span, Vec::new()));
                continue;
            }
            wire::OP_GROUP_END => {
                let (delimiter, span, trees) = open.pop().expect("kairo-macros: unbalanced group in the core's output");
                let mut group = Group::new(delimiter, trees.into_iter().collect());
                group.set_span(span);
                TokenTree::Group(group)
            }
            wire::OP_IDENT => {
                let span = reader.span(spans);
                TokenTree::Ident(Ident::new(reader.str(), span))
            }
            wire::OP_PUNCT => {
                let ch = reader.u8() as char;
                let spacing = if reader.u8() == wire::SPACING_JOINT { Spacing::Joint } else { Spacing::Alone };
                let mut punct = Punct::new(ch, spacing);
                punct.set_span(reader.span(spans));
                TokenTree::Punct(punct)
            }
            wire::OP_INTEGER | wire::OP_STRING | wire::OP_BYTE_STRING => {
                let span = reader.span(spans);
                let mut literal = match op {
                    wire::OP_INTEGER => Literal::i64_unsuffixed(reader.i64()),
                    wire::OP_STRING => Literal::string(reader.str()),
                    _ => Literal::byte_string(reader.text()),
                };
                literal.set_span(span);
                TokenTree::Literal(literal)
            }
            _ => panic!("kairo-macros: unknown operation {op} in the core's output"),
        };
        match open.last_mut() {
            Some((_, _, trees)) => trees.push(tree),
            None => top.push(tree),
        }
    }
    top.into_iter().collect()
}

fn decode_delimiter(byte: u8) -> Delimiter {
    match byte {
        wire::DELIMITER_PARENTHESIS => Delimiter::Parenthesis,
        wire::DELIMITER_BRACE => Delimiter::Brace,
        wire::DELIMITER_BRACKET => Delimiter::Bracket,
        _ => Delimiter::None,
    }
}
