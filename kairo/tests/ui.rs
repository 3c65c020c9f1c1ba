//! Compile-fail cases: each `tests/ui/**/*.rs` is compiled with rustc against
//! the built crates, and its diagnostics must match the `.stderr` golden
//! beside it. `KAIRO_BLESS=1` rewrites the goldens instead; review the diff
//! before committing it.
//!
//! A golden is rustc's rendering, but only what the macros decide is
//! compared: each error's message, the file, line and column it points at,
//! and the source text it underlines. The rest is rustc's and changes from
//! one version to the next: how a long line is shortened, the notes, the
//! "aborting due to" summary.
//!
//! With the `nightly` feature, on a nightly compiler, an error whose fix is
//! known also shows its help note, which `tests/ui_nightly` holds the goldens
//! of: `cargo +nightly test -p kairo --features nightly --test ui`. The
//! goldens under `tests/ui` then still hold for the errors, which the
//! feature leaves as they are.

use std::env;
use std::fs;
use std::path::{Path, PathBuf};
use std::process::Command;

#[test]
fn compile_fail_cases_match_their_goldens() {
    cases_match_their_goldens("tests/ui", Notes::Ignored);
}

#[test]
#[cfg_attr(
    not(feature = "nightly"),
    ignore = "the help notes need the `nightly` feature and a nightly compiler: \
              cargo +nightly test -p kairo --features nightly --test ui"
)]
fn help_notes_on_a_nightly_compiler_match_their_goldens() {
    cases_match_their_goldens("tests/ui_nightly", Notes::Compared);
}

/// Whether the help notes that the macros emit as diagnostics of their own
/// are compared, or left out of the facts as rustc's notes are.
#[derive(Clone, Copy, PartialEq, Eq)]
enum Notes {
    Compared,
    Ignored,
}

fn cases_match_their_goldens(folder: &str, notes: Notes) {
    let manifest_dir = Path::new(env!("CARGO_MANIFEST_DIR"));
    let mut cases = Vec::new();
    collect_cases(&manifest_dir.join(folder), &mut cases);
    cases.sort();
    assert!(!cases.is_empty(), "no cases under {folder}");

    let deps = deps_dir();
    let kairo = newest_artifact(&deps, "libkairo-", ".rlib");
    let out_dir = env::temp_dir().join(format!("kairo-ui-{}", std::process::id()));
    let bless = env::var_os("KAIRO_BLESS").is_some();

    // rustc runs are independent: spread them over a few threads.
    let workers = std::thread::available_parallelism().map_or(1, |n| n.get()).min(8);
    let chunk = cases.len().div_ceil(workers);
    let failures: Vec<String> = std::thread::scope(|scope| {
        let handles: Vec<_> = cases
            .chunks(chunk)
            .enumerate()
            .map(|(i, chunk)| {
                let (deps, kairo) = (&deps, &kairo);
                let out_dir = out_dir.join(i.to_string());
                scope.spawn(move || {
                    chunk
                        .iter()
                        .filter_map(|case| check(manifest_dir, case, deps, kairo, &out_dir, bless, notes))
                        .collect::<Vec<_>>()
                })
            })
            .collect();
        handles.into_iter().flat_map(|h| h.join().expect("a case worker panicked")).collect()
    });
    let _ = fs::remove_dir_all(&out_dir);
    assert!(failures.is_empty(), "{} of {} cases failed:\n\n{}", failures.len(), cases.len(), failures.join("\n\n"));
}

/// Compiles one case and compares (or blesses) its golden; returns what went wrong.
fn check(
    manifest_dir: &Path,
    case: &Path,
    deps: &Path,
    kairo: &Path,
    out_dir: &Path,
    bless: bool,
    notes: Notes,
) -> Option<String> {
    let relative = case.strip_prefix(manifest_dir).expect("cases lie below the crate");
    let golden = case.with_extension("stderr");
    let Some(actual) = compile(manifest_dir, relative, deps, kairo, out_dir) else {
        return Some(format!("{}: compiled, but it must fail", relative.display()));
    };
    // A build with the feature blesses only the goldens of the notes: those
    // under tests/ui are the output without them.
    if bless && (notes == Notes::Compared || !cfg!(feature = "nightly")) {
        fs::write(&golden, actual).expect("write the golden");
        return None;
    }
    let Ok(expected) = fs::read_to_string(&golden) else {
        return Some(format!("{}: no golden; run with KAIRO_BLESS=1\n{actual}", relative.display()));
    };
    let (expected_facts, actual_facts) = (facts(manifest_dir, &expected, notes), facts(manifest_dir, &actual, notes));
    if expected_facts == actual_facts {
        return None;
    }
    Some(format!(
        "{}: diagnostics differ\n--- expected\n{}\n--- actual\n{}\n--- actual, as rustc rendered it\n{actual}",
        relative.display(),
        expected_facts.join("\n"),
        actual_facts.join("\n")
    ))
}

/// What is ours in a rendering, one line per fact: each error's message and
/// each help note's, its location, and the text its carets underline, read
/// from the source file.
fn facts(manifest_dir: &Path, rendering: &str, notes: Notes) -> Vec<String> {
    let mut facts = Vec::new();
    let mut location: Option<(String, usize, usize)> = None;
    let mut shown_line = "";
    let mut in_ignored_note = false;
    for line in rendering.lines() {
        if line.starts_with("help") || line.starts_with("error") {
            in_ignored_note = line.starts_with("help") && notes == Notes::Ignored;
        }
        if in_ignored_note {
            continue;
        }
        if let Some(location_text) = line.trim_start().strip_prefix("--> ") {
            facts.push(format!("at {location_text}"));
            location = Some(parse_location(location_text));
        } else if (line.starts_with("error") || line.starts_with("help")) && !line.starts_with("error: aborting due to")
        {
            facts.push(line.to_string());
        } else if let Some((_, text)) = line.split_once(" | ").filter(|(gutter, _)| is_line_number(gutter)) {
            shown_line = text;
        } else if let Some(carets) = line.trim_start().strip_prefix("| ").filter(|rest| rest.contains('^')) {
            let (file, line_number, column) = location.as_ref().expect("carets follow a location");
            let source = fs::read_to_string(manifest_dir.join(file)).expect("read the case's source");
            let source_line = source.lines().nth(line_number - 1).expect("the location's line exists");
            facts.push(format!("underlines `{}`", underlined(source_line, *column, shown_line, carets)));
        }
    }
    facts
}

fn is_line_number(gutter: &str) -> bool {
    let gutter = gutter.trim_start();
    !gutter.is_empty() && gutter.bytes().all(|b| b.is_ascii_digit())
}

/// `file:line:column`, with the path's separators as `/`.
fn parse_location(text: &str) -> (String, usize, usize) {
    let mut parts = text.rsplitn(3, ':');
    let column = parts.next().and_then(|c| c.parse().ok()).expect("a column");
    let line = parts.next().and_then(|l| l.parse().ok()).expect("a line");
    (parts.next().expect("a file").replace('\\', "/"), line, column)
}

/// The text of `source_line` under the carets. `shown` is the line as rustc
/// showed it above them, maybe cut to `...` on the left, in the middle of a
/// long underline, or both: the first caret stands on `column` (1-based), and
/// where the carets are cut, the last one stands under the end of the
/// shown line's last piece, which ends the source line.
fn underlined(source_line: &str, column: usize, shown: &str, carets: &str) -> String {
    let source: Vec<char> = source_line.chars().collect();
    let (shown, carets): (Vec<char>, Vec<char>) = (shown.chars().collect(), carets.chars().collect());
    let first = carets.iter().position(|&c| c == '^').expect("a caret");
    let last = carets.iter().rposition(|&c| c == '^').expect("a caret");
    let begin = column - 1;
    let end = if carets[first..=last].contains(&'.') {
        assert!(
            !shown.ends_with(&['.', '.', '.']),
            "a line cut on both sides of a long underline: widen the diagnostics"
        );
        last + source.len() - shown.len()
    } else {
        last + begin - first
    };
    source[begin..=end].iter().collect()
}

fn collect_cases(dir: &Path, cases: &mut Vec<PathBuf>) {
    for entry in fs::read_dir(dir).expect("read tests/ui") {
        let path = entry.expect("read tests/ui").path();
        if path.is_dir() {
            collect_cases(&path, cases);
        } else if path.extension().is_some_and(|e| e == "rs") {
            cases.push(path);
        }
    }
}

/// The folder cargo put this test and the crates it links against in.
fn deps_dir() -> PathBuf {
    let exe = env::current_exe().expect("the test binary's path");
    exe.parent().expect("the test binary lies in a folder").to_path_buf()
}

fn rustc() -> std::ffi::OsString {
    env::var_os("RUSTC").unwrap_or_else(|| "rustc".into())
}

/// Several builds may have left artifacts with different hashes, by other
/// toolchains and with other features too: the newest that this rustc built
/// with this test's features is the one this test was built against. An
/// artifact records the version of the rustc that built it, and cargo's
/// record of its build beside it (`.fingerprint/NAME-HASH/lib-NAME.json`)
/// its features.
fn newest_artifact(dir: &Path, prefix: &str, suffix: &str) -> PathBuf {
    let version = Command::new(rustc()).arg("--version").output().expect("run rustc --version").stdout;
    let version = String::from_utf8_lossy(&version).trim().as_bytes().to_vec();
    let built_by_this_rustc =
        |path: &Path| fs::read(path).is_ok_and(|bytes| bytes.windows(version.len()).any(|w| w == version));
    fs::read_dir(dir)
        .expect("read the deps folder")
        .filter_map(|entry| entry.ok())
        .filter(|entry| {
            let name = entry.file_name();
            let name = name.to_string_lossy();
            name.starts_with(prefix)
                && name.ends_with(suffix)
                && built_by_this_rustc(&entry.path())
                && built_with_this_tests_features(dir, &name[prefix.len()..name.len() - suffix.len()])
        })
        .max_by_key(|entry| entry.metadata().and_then(|m| m.modified()).ok())
        .map(|entry| entry.path())
        .unwrap_or_else(|| panic!("no {prefix}*{suffix} in {}", dir.display()))
}

/// Whether the `kairo` whose file name ends in `hash` was built with the
/// `nightly` feature exactly when this test was; so it is taken to be where
/// cargo's record of it cannot be read.
fn built_with_this_tests_features(deps: &Path, hash: &str) -> bool {
    let record = deps.join(format!("../.fingerprint/kairo-{hash}/lib-kairo.json"));
    let Ok(record) = fs::read_to_string(record) else { return true };
    record.contains(r#""features":"[\"nightly\"]""#) == cfg!(feature = "nightly")
}

/// rustc's diagnostics for the case, or None when it compiled.
fn compile(manifest_dir: &Path, case: &Path, deps: &Path, kairo: &Path, out_dir: &Path) -> Option<String> {
    fs::create_dir_all(out_dir).expect("create the output folder");
    let output = Command::new(rustc())
        .current_dir(manifest_dir)
        .args(["--edition=2021", "--crate-type=lib", "--crate-name=ui_case", "--emit=metadata"])
        .args(["--error-format=human", "--color=never", "--diagnostic-width=120", "--cap-lints=allow"])
        .arg("--out-dir")
        .arg(out_dir)
        .arg("-L")
        .arg(format!("dependency={}", deps.display()))
        .arg("--extern")
        .arg(format!("kairo={}", kairo.display()))
        .arg(case)
        .output()
        .expect("run rustc");
    if output.status.success() {
        return None;
    }
    Some(normalize_paths(&String::from_utf8_lossy(&output.stderr)))
}

/// Windows writes the case's path with backslashes; only the location lines
/// carry it, so source lines that hold a backslash stay as they are.
fn normalize_paths(stderr: &str) -> String {
    stderr
        .split_inclusive('\n')
        .map(|line| if line.trim_start().starts_with("--> ") { line.replace('\\', "/") } else { line.to_string() })
        .collect()
}
