//! The cheapest proc macro that still does a macro's job: it walks its input
//! once, as any macro must, and builds its output through the same token
//! constructors kairo-macros' bridge calls, with the same spans. It parses
//! nothing: the expansions come precomputed from `table.rs`, which
//! bench/compile-cost writes with the core's own output (bench/floor_table),
//! tree for tree, one entry per invocation in source order.
//!
//! The compiler expands the invocations of one module in source order, so
//! the n-th call emits the n-th expansion. Every entry of a table has the
//! same shape (only the numbers differ), so even another order would cost
//! the same.

extern crate proc_macro;

use proc_macro::{Delimiter, Group, Ident, Literal, Punct, Spacing, Span, TokenStream, TokenTree};
use std::sync::atomic::{AtomicUsize, Ordering};

/// One step of an expansion, in pre-order: groups open and close around
/// their content.
#[allow(dead_code)]
enum Op {
    Open(Delimiter),
    Close,
    Ident(&'static str),
    Punct(char, Spacing),
    Integer(i64),
    Str(&'static str),
    ByteStr(&'static [u8]),
}

use Delimiter::{Brace, Bracket, Parenthesis};
use Op::*;
use Spacing::{Alone, Joint};

include!("table.rs");

static NEXT: AtomicUsize = AtomicUsize::new(0);

#[proc_macro]
pub fn expand(input: TokenStream) -> TokenStream {
    for tree in input {
        drop(tree);
    }
    let n = NEXT.fetch_add(1, Ordering::Relaxed);
    build(EXPANSIONS[n % EXPANSIONS.len()])
}

fn build(ops: &[Op]) -> TokenStream {
    // Open groups, innermost last, each with the trees of the level around it.
    let mut open: Vec<(Delimiter, Vec<TokenTree>)> = Vec::new();
    let mut trees: Vec<TokenTree> = Vec::new();
    for op in ops {
        let tree = match *op {
            Open(delimiter) => {
                open.push((delimiter, std::mem::take(&mut trees)));
                continue;
            }
            Close => {
                let (delimiter, outer) = open.pop().expect("balanced table");
                TokenTree::Group(Group::new(delimiter, std::mem::replace(&mut trees, outer).into_iter().collect()))
            }
            Ident(text) => TokenTree::Ident(Ident::new(text, Span::mixed_site())),
            Punct(ch, spacing) => TokenTree::Punct(Punct::new(ch, spacing)),
            Integer(value) => TokenTree::Literal(Literal::i64_unsuffixed(value)),
            Str(text) => TokenTree::Literal(Literal::string(text)),
            ByteStr(bytes) => TokenTree::Literal(Literal::byte_string(bytes)),
        };
        trees.push(tree);
    }
    trees.into_iter().collect()
}
