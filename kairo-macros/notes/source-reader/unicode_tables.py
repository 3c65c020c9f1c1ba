#!/usr/bin/env python3
"""Writes unicode_tables.cpp beside this script from what the installed rustc does:

- which characters `char::escape_debug` writes as `\\u{..}` (asked of the standard library), and
- how wide rustc's diagnostics draw every character, and what they print in its place (read off
  the carets and the source line of one error per character, a few minutes of compiling), and
- which characters beyond ASCII start an identifier and which continue one: a line `X aX` a
  character, and rustc's lexer reports "unknown start of token" at the X that does neither. Of
  those it takes, the emoji are the ones of which it says "identifiers cannot contain emoji"
  (`X` and `_X` handed to the proc macro below), after the macros have run. The
  Pattern_White_Space characters, which it skips, are left out; so is U+00A0, of which it reports
  only the first in a file. Where one starts no token, rustc's note says which ASCII character
  it looks like; it makes that token in its place, unless that is a quote, a backslash or a space.
- how rustc normalizes an identifier (NFC): what it makes of `_X` for every identifier character,
  and which pairs it composes, asked of a proc macro that prints the identifiers it is given.
  The pairs tried are the two-character canonical decompositions that Python's unicodedata
  knows, each kept only where rustc composes it.

usage: unicode_tables.py           (with rustc on PATH; rerun when a new rustc changes either)
       unicode_tables.py --check   writes nothing: says whether the committed file is what it would
                                   write, and exits 1 when it is not
"""
import json
import os
import re
import subprocess
import sys
import tempfile
import unicodedata
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
ESCAPES = r"""
fn main() {
    for cp in 0..=0x10FFFFu32 {
        if let Some(c) = char::from_u32(cp) {
            if c.escape_debug().next() == Some('\\') && c.escape_debug().nth(1) == Some('u') {
                println!("{cp}");
            }
        }
    }
}
"""
# Characters a probe line cannot hold inside its comment, all one column wide.
UNPROBED = {0x0A: 1, ord("/"): 1, ord("!"): 1}


def is_scalar(cp):
    return not 0xD800 <= cp <= 0xDFFF


def ranges(cps):
    """Sorted code points as [first, last] runs; a run may step over the surrogates."""
    out = []
    for cp in cps:
        if out and (out[-1][1] + 1 == cp or (out[-1][1] == 0xD7FF and cp == 0xE000)):
            out[-1][1] = cp
        else:
            out.append([cp, cp])
    return out


def escaped_by_debug(work):
    source = os.path.join(work, "escapes.rs")
    open(source, "w").write(ESCAPES)
    subprocess.run(["rustc", "-O", "-o", os.path.join(work, "escapes"), source], check=True)
    run = subprocess.run([os.path.join(work, "escapes")], capture_output=True, text=True, check=True)
    return [int(line) for line in run.stdout.split()]


def probe_plane(work, plane):
    """{code point: (width, shown)} for one plane: one `compile_error!` a line behind a comment
    holding the character, whose caret column less the four columns of `/*` and `*/` is its width."""
    cps = [cp for cp in range(plane << 16, (plane + 1) << 16) if is_scalar(cp) and cp not in UNPROBED]
    source = os.path.join(work, f"plane{plane}.rs")
    with open(source, "w", encoding="utf-8") as f:
        for cp in cps:
            f.write(f'/*{chr(cp)}*/compile_error!("");\n')
        f.write("fn main() {}\n")
    run = subprocess.run(["rustc", "--edition", "2021", "--error-format=human", "-o", os.devnull, source],
                         capture_output=True, text=True, encoding="utf-8")
    lines = run.stderr.split("\n")
    found = {}
    for i, line in enumerate(lines):
        at = re.match(r"^ *--> [^:]+:(\d+):\d+$", line)
        if not at or lines[i - 1] != "error: ":
            continue
        number = int(at.group(1))
        prefix = f"{number} | "
        j = next(j for j in range(i, len(lines)) if lines[j].startswith(prefix))
        text = lines[j][len(prefix):]
        carets = lines[j + 1][lines[j + 1].index("|") + 2:]
        cp = cps[number - 1]
        found.setdefault(cp, (len(carets) - len(carets.lstrip(" ")) - 4, text[2:text.index("*/compile_error")]))
    missing = [cp for cp in cps if cp not in found]
    if missing:
        sys.exit(f"no caret found for {len(missing)} characters, first U+{missing[0]:04X}")
    return found


# Look-alikes of these make no token.
NO_TOKEN = {'"', "'", "\\", " "}
# Whitespace to the lexer beyond ASCII, which neither starts nor continues an identifier.
WHITESPACE = {0x85, 0x200E, 0x200F, 0x2028, 0x2029, 0xA0}


def probe_identifiers(work, plane):
    """For one plane's characters beyond ASCII, from rustc's lexer errors: those that start an
    identifier, those that continue one (emoji among both), and {look-alike: ASCII}."""
    cps = [cp for cp in range(max(plane << 16, 0x80), (plane + 1) << 16) if is_scalar(cp) and cp not in WHITESPACE]
    source = os.path.join(work, f"identifiers{plane}.rs")
    with open(source, "w", encoding="utf-8", newline="") as f:
        for cp in cps:
            f.write(f"{chr(cp)} a{chr(cp)}\n")
    run = subprocess.run(["rustc", "--edition", "2021", "--error-format=json", "--crate-type", "lib",
                          "--crate-name", "identifiers", "-o", os.devnull, source], capture_output=True)
    # The columns of X alone and of X after `a`.
    refused = {1: set(), 4: set()}
    looks_like = {}
    for line in run.stderr.decode("utf-8").split("\n"):
        if not line.startswith("{"):
            continue
        error = json.loads(line)
        if error["message"].startswith("unknown start of token"):
            span = error["spans"][0]
            cp = cps[span["line_start"] - 1]
            refused[span["column_start"]].add(cp)
            for note in error["children"]:
                like = re.search(r"looks like '(.+?)' \(", note["message"])
                if like and span["column_start"] == 1 and like.group(1) not in NO_TOKEN:
                    looks_like[cp] = like.group(1)
    starts = [cp for cp in cps if cp not in refused[1]]
    return starts, [cp for cp in cps if cp not in refused[4]], looks_like


IDENTIFIERS = r"""
extern crate proc_macro;
use proc_macro::{TokenStream, TokenTree};
#[proc_macro]
pub fn identifiers(input: TokenStream) -> TokenStream {
    for tree in input {
        if let TokenTree::Ident(ident) = tree {
            let text = ident.to_string();
            println!("{}", text.chars().map(|c| format!("{:X}", c as u32)).collect::<Vec<_>>().join(" "));
        }
    }
    TokenStream::new()
}
"""


def identifiers_as_rustc_makes_them(work, texts):
    """What rustc hands a proc macro for each identifier text, in order, as lists of code points,
    and the texts it refuses for their emoji once the macro has run."""
    macro = os.path.join(work, "identifiers_macro.rs")
    open(macro, "w").write(IDENTIFIERS)
    library = os.path.join(work, "libidentifiers_macro.so")
    subprocess.run(["rustc", "--edition", "2021", "--crate-type", "proc-macro", "-o", library, macro], check=True)
    source = os.path.join(work, "normalized.rs")
    with open(source, "w", encoding="utf-8") as f:
        f.write("#![allow(uncommon_codepoints, mixed_script_confusables)]\n")
        # One a line, so that each diagnostic quotes a short line.
        f.write("identifiers_macro::identifiers!(\n" + "\n".join(texts) + "\n);\n")
    run = subprocess.run(["rustc", "--edition", "2021", "--error-format=json", "--crate-type", "lib",
                          "--crate-name", "normalized", "--extern", "identifiers_macro=" + library, "-o", os.devnull,
                          source], capture_output=True, text=True, encoding="utf-8")
    made = [[int(cp, 16) for cp in line.split()] for line in run.stdout.split("\n") if line]
    errors = [d for d in map(json.loads, filter(lambda line: line.startswith("{"), run.stderr.split("\n")))
              if d["level"] == "error" and not d["message"].startswith("aborting")]
    # The texts start on the third line.
    emoji = {texts[e["spans"][0]["line_start"] - 3] for e in errors if e["message"].startswith(EMOJI)}
    others = [e["message"] for e in errors if not e["message"].startswith(EMOJI)]
    if others or len(made) != len(texts):
        sys.exit(f"rustc made {len(made)} identifiers of {len(texts)}: {others[:5]}")
    return made, emoji


# What rustc says of an identifier with emoji, and of one that is only U+1F980.
EMOJI = ("identifiers cannot contain emoji: `", "Ferris cannot be used as an identifier")


def emoji_and_normalization(work, starts, continues):
    """Of the characters rustc's lexer takes into identifiers, the emoji that start one and that
    continue one, which it refuses once the macros have run; then ({code point: its NFC when
    alone}, {(first, second): composite}) for the others, as rustc normalizes them."""
    allowed = set(continues) | set(range(0x30, 0x3A)) | set(range(0x41, 0x5B)) | set(range(0x61, 0x7B))
    pairs = []
    for cp in range(0x10FFFF + 1):
        parts = unicodedata.decomposition(chr(cp)).split() if is_scalar(cp) else []
        if len(parts) == 2 and not parts[0].startswith("<"):
            pair = (int(parts[0], 16), int(parts[1], 16))
            if all(p in allowed for p in pair):
                pairs.append((pair, cp))
    texts = [chr(cp) for cp in starts] + ["_" + chr(cp) for cp in continues]
    made, emoji = identifiers_as_rustc_makes_them(work, texts + ["_" + chr(a) + chr(b) for (a, b), _ in pairs])
    emoji_starts = [cp for cp in starts if chr(cp) in emoji]
    emoji_continues = [cp for cp in continues if "_" + chr(cp) in emoji]
    alone = {cp: m[1:] for cp, m in zip(continues, made[len(starts):]) if m[1:] != [cp] and cp not in emoji_continues}
    composed = {pair: cp for (pair, cp), m in zip(pairs, made[len(texts):])
                if m[1:] == [cp] and not set(pair) & set(emoji_continues)}
    return emoji_starts, emoji_continues, alone, composed


def cpp_string(text):
    return '"' + "".join(f"\\x{b:02X}" if b >= 0x80 or b < 0x20 else chr(b) for b in text.encode()) + '"'


def table(kind, name, rows):
    """The lines of a C++ table of `kind` named `name`, a row a line, its size, and a blank line."""
    return ([f"const {kind} {name}[] = {{"] + [f"    {{{row}}}," for row in rows]
            + ["};", f"const std::size_t {name}_size = std::size({name});", ""])


def range_rows(cps):
    return [f"0x{a:X}, 0x{b:X}" for a, b in ranges(cps)]


def rustc_version():
    return subprocess.run(["rustc", "--version"], capture_output=True, text=True, check=True).stdout.strip()


def main(check):
    work = tempfile.mkdtemp(prefix="unicode-tables.")
    escaped = escaped_by_debug(work)
    with ThreadPoolExecutor(max_workers=4) as pool:
        planes = list(pool.map(lambda p: probe_plane(work, p), range(17)))
        identifiers = list(pool.map(lambda p: probe_identifiers(work, p), range(17)))
    starts = sorted(cp for plane in identifiers for cp in plane[0])
    continues = sorted(cp for plane in identifiers for cp in plane[1])
    looks_like = sorted((cp, like) for plane in identifiers for cp, like in plane[2].items())
    emoji_starts, emoji_continues, alone, composed = emoji_and_normalization(work, starts, continues)
    starts = sorted(set(starts) - set(emoji_starts))
    continues = sorted(set(continues) - set(emoji_continues))
    probed = {cp: v for plane in planes for cp, v in plane.items()}
    widths = []
    for cp in sorted(probed):
        width = probed[cp][0]
        if width == 1:
            continue
        if widths and widths[-1][2] == width and widths[-1][1] + 1 == cp:
            widths[-1][1] = cp
        else:
            widths.append([cp, cp, width])
    shown = sorted((cp, v[1]) for cp, v in probed.items() if v[1] != chr(cp))

    out = [
        f"// Generated by unicode_tables.py from what {rustc_version()} does; do not edit.",
        '#include "source-reader/unicode_tables.h"',
        "",
        "namespace kairo::source_reader::unicode_tables {",
        "",
        "// clang-format off",
    ]
    out += table("CodePointRange", "escaped_by_debug", range_rows(escaped))
    out += table("CodePointRange", "identifier_start", range_rows(starts))
    out += table("CodePointRange", "identifier_continue", range_rows(continues))
    out += table("CodePointRange", "emoji_start", range_rows(emoji_starts))
    out += table("CodePointRange", "emoji_continue", range_rows(emoji_continues))
    out += table("CodePointText", "token_looked_like", [f"0x{cp:X}, {cpp_string(like)}" for cp, like in looks_like])
    out += table("CodePointText", "normalized_alone",
                 [f"0x{cp:X}, {cpp_string(''.join(map(chr, text)))}" for cp, text in sorted(alone.items())])
    out += table("Composition", "compositions", [f"0x{a:X}, 0x{b:X}, 0x{cp:X}" for (a, b), cp in sorted(composed.items())])
    out += table("WidthRange", "display_widths", [f"0x{a:X}, 0x{b:X}, {w}" for a, b, w in widths])
    out += table("CodePointText", "shown_as", [f"0x{cp:X}, {cpp_string(text)}" for cp, text in shown])
    out[-1:] = ["// clang-format on", ""]
    out += ["}  // namespace kairo::source_reader::unicode_tables", ""]
    generated = "\n".join(out)
    target = os.path.join(HERE, "unicode_tables.cpp")
    if check:
        with open(target, encoding="utf-8", newline="") as committed:
            same = committed.read() == generated
        print(f"unicode_tables.cpp {'is' if same else 'is not'} what {rustc_version()} makes")
        return 0 if same else 1
    open(target, "w").write(generated)
    print(f"{len(ranges(escaped))} escaped ranges, {len(ranges(starts))} identifier start ranges, "
          f"{len(ranges(continues))} identifier continue ranges, {len(ranges(emoji_starts))} emoji start ranges, "
          f"{len(ranges(emoji_continues))} emoji continue ranges, {len(looks_like)} look-alikes, "
          f"{len(alone)} characters normalized alone, {len(composed)} compositions, {len(widths)} width ranges, "
          f"{len(shown)} replaced characters")
    return 0


if __name__ == "__main__":
    sys.exit(main("--check" in sys.argv[1:]))
