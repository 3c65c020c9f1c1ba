#!/usr/bin/env python3
"""kairo-expand --check over the compile-fail cases agrees with the rustc
goldens beside them: each error of the macros' own gives the same message
and line, its column range lies inside rustc's (rustc underlines a whole
format description, kairo-expand the part at fault), and it has rustc's
note of the macro it originates in where rustc has one.

    agrees.py [--plant] CRATE_DIR [EMULATOR...] KAIRO_EXPAND

The cases are CRATE_DIR/tests/ui/**/*.rs, checked from CRATE_DIR, as the ui
test compiles them. With --plant, the first error of the first golden is
moved one line down before comparing, and the run must then fail: it shows
that a difference is caught.

Left out, each with its reason:
- an error with a code (`error[E0308]`) is rustc's own, not a macro's;
- the cases under `forwarding/` invoke the macros through a `macro_rules!`
  wrapper, whose errors rustc reports where the wrapper is used: a reader of
  source cannot know what the wrapper receives, and --check skips it.
"""
import json
import os
import re
import subprocess
import sys
import unicodedata

NOT_KNOWABLE = {"forwarding": "a macro_rules! wrapper: its errors lie at its call sites"}


def width(ch):
    if ch == "\t":
        return 4
    if unicodedata.combining(ch) or unicodedata.category(ch) in ("Mn", "Me", "Cf"):
        return 0
    return 2 if unicodedata.east_asian_width(ch) in ("W", "F") else 1


def columns_under(source_line, column, carets):
    """The 1-based column just past the characters that `carets` display
    columns cover, starting at the character `column`."""
    at, covered = column - 1, 0
    while at < len(source_line) and covered < carets:
        covered += width(source_line[at]) or (1 if covered == 0 else 0)
        at += 1
    return at + 1


def golden_errors(crate, golden_text):
    """(message, line, first column, end column or None) of each error in a
    rendering, and those left out with their reason."""
    errors, left_out = [], []
    lines = golden_text.splitlines()
    i = 0
    while i < len(lines):
        line = lines[i]
        coded = re.match(r"error\[E\d+\]: ", line)
        if coded or (line.startswith("error: ") and not line.startswith("error: aborting due to")):
            message = [line.split(": ", 1)[1]]
            i += 1
            while i < len(lines) and not lines[i].lstrip().startswith("--> "):
                message.append(lines[i][len("error: "):])
                i += 1
            file, line_no, column = lines[i].split("--> ", 1)[1].rsplit(":", 2)
            line_no, column = int(line_no), int(column)
            end = None
            # The carets under a single line follow the numbered source line.
            if i + 3 < len(lines) and re.match(r"^\s*\| +\^+", lines[i + 3]):
                # newline="": a lone CR in the source is no line break to rustc.
                with open(os.path.join(crate, file), encoding="utf-8", newline="") as f:
                    source_line = f.read().split("\n")[line_no - 1]
                # rustc cuts a long line to `...`, and a long underline with it:
                # then all that is known is that the range ends on the line.
                cut = "..." in lines[i + 2] or "..." in lines[i + 3]
                carets = lines[i + 3].count("^")
                end = len(source_line) + 1 if cut else columns_under(source_line, column, carets)
            text = "\n".join(message)
            if coded:
                left_out.append((line_no, text, "rustc's own error, not a macro's"))
            else:
                errors.append((text, line_no, column, end))
        i += 1
    return errors, left_out


def origin_notes(rendering):
    """For each error that is not rustc's own, the macro its note says it
    originates in, or None where it has no such note."""
    notes, ours = [], False
    for line in rendering.splitlines():
        if re.match(r"error\[E\d+\]: ", line) or line.startswith("error: aborting due to"):
            ours = False
        elif line.startswith("error: "):
            ours = True
            notes.append(None)
        elif ours and (origin := re.search(r"= note: this error originates in the macro `(.+?)`", line)):
            notes[-1] = origin.group(1)
    return notes


def our_notes(command, crate, case):
    run = subprocess.run(command + ["--check", case], cwd=crate, capture_output=True, text=True)
    return origin_notes(run.stderr)


def our_errors(command, crate, case):
    run = subprocess.run(command + ["--check", case, "--message-format", "json"], cwd=crate,
                         capture_output=True, text=True)
    objects = [json.loads(line) for line in run.stdout.splitlines()]
    return [(o["message"], o["line_start"], o["column_start"], o["column_end"] if o["line_end"] == o["line_start"]
             else None) for o in objects if o["reason"] == "diagnostic"]


def main():
    arguments = sys.argv[1:]
    plant = arguments[:1] == ["--plant"]
    arguments = arguments[1:] if plant else arguments
    if len(arguments) < 2:
        sys.exit(__doc__)
    crate, command = arguments[0], arguments[1:-1] + [os.path.abspath(arguments[-1])]
    ui = os.path.join(crate, "tests", "ui")
    cases = sorted(os.path.relpath(os.path.join(folder, name), crate).replace(os.sep, "/")
                   for folder, _, names in os.walk(ui) for name in names if name.endswith(".rs"))
    failures, compared, left_out = [], 0, []
    for case in cases:
        category = case.split("/")[2]
        if category in NOT_KNOWABLE:
            left_out.append(f"{case}: {NOT_KNOWABLE[category]}")
            continue
        with open(os.path.join(crate, case[:-3] + ".stderr"), encoding="utf-8") as f:
            golden = f.read()
        expected, rustcs = golden_errors(crate, golden)
        notes = origin_notes(golden)
        left_out += [f"{case}:{line}: {why}: {message}" for line, message, why in rustcs]
        if plant and compared == 0 and expected:
            message, line, column, end = expected[0]
            expected[0] = (message, line + 1, column, end)
        actual = our_errors(command, crate, case)
        if notes != our_notes(command, crate, case):
            failures.append(f"{case}: rustc's notes of the macro an error originates in are {notes}, "
                            f"kairo-expand's {our_notes(command, crate, case)}")
        if len(actual) != len(expected):
            failures.append(f"{case}: rustc reports {len(expected)} errors, kairo-expand {len(actual)}:\n"
                            f"  rustc: {expected}\n  ours:  {actual}")
            continue
        for (message, line, column, end), (our_message, our_line, our_column, our_end) in zip(expected, actual):
            compared += 1
            inside = our_column >= column and (end is None or (our_end is not None and our_end <= end))
            if message != our_message or line != our_line or not inside:
                failures.append(f"{case}: rustc says {message!r} at {line}:{column}..{end}, "
                                f"kairo-expand {our_message!r} at {our_line}:{our_column}..{our_end}")
    for reason in left_out:
        print(f"left out: {reason}")
    for failure in failures:
        print(f"DIFFERS: {failure}")
    print(f"{compared} errors in {len(cases)} cases compared, {len(failures)} differ, {len(left_out)} left out")
    sys.exit(1 if failures or compared == 0 else 0)


if __name__ == "__main__":
    main()
