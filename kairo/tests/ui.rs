//! Compile-fail cases: each `tests/ui/**/*.rs` is compiled with rustc against
//! the built crates, and rustc's rendered diagnostics must match the `.stderr`
//! golden beside it. `KAIRO_BLESS=1` rewrites the goldens instead; review
//! the diff before committing it.

use std::env;
use std::fs;
use std::path::{Path, PathBuf};
use std::process::Command;

#[test]
fn compile_fail_cases_match_their_goldens() {
    let manifest_dir = Path::new(env!("CARGO_MANIFEST_DIR"));
    let mut cases = Vec::new();
    collect_cases(&manifest_dir.join("tests/ui"), &mut cases);
    cases.sort();
    assert!(!cases.is_empty(), "no cases under tests/ui");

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
                        .filter_map(|case| check(manifest_dir, case, deps, kairo, &out_dir, bless))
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
fn check(manifest_dir: &Path, case: &Path, deps: &Path, kairo: &Path, out_dir: &Path, bless: bool) -> Option<String> {
    let relative = case.strip_prefix(manifest_dir).expect("cases lie below the crate");
    let golden = case.with_extension("stderr");
    let Some(actual) = compile(manifest_dir, relative, deps, kairo, out_dir) else {
        return Some(format!("{}: compiled, but it must fail", relative.display()));
    };
    if bless {
        fs::write(&golden, actual).expect("write the golden");
        return None;
    }
    match fs::read_to_string(&golden) {
        Ok(expected) if expected == actual => None,
        Ok(expected) => {
            Some(format!("{}: diagnostics differ\n--- expected\n{expected}\n--- actual\n{actual}", relative.display()))
        }
        Err(_) => Some(format!("{}: no golden; run with KAIRO_BLESS=1\n{actual}", relative.display())),
    }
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

/// Several builds may have left artifacts with different hashes: the newest
/// is the one this test was built against.
fn newest_artifact(dir: &Path, prefix: &str, suffix: &str) -> PathBuf {
    fs::read_dir(dir)
        .expect("read the deps folder")
        .filter_map(|entry| entry.ok())
        .filter(|entry| {
            let name = entry.file_name();
            let name = name.to_string_lossy();
            name.starts_with(prefix) && name.ends_with(suffix)
        })
        .max_by_key(|entry| entry.metadata().and_then(|m| m.modified()).ok())
        .map(|entry| entry.path())
        .unwrap_or_else(|| panic!("no {prefix}*{suffix} in {}", dir.display()))
}

/// rustc's diagnostics for the case, or None when it compiled.
fn compile(manifest_dir: &Path, case: &Path, deps: &Path, kairo: &Path, out_dir: &Path) -> Option<String> {
    fs::create_dir_all(out_dir).expect("create the output folder");
    let rustc = env::var_os("RUSTC").unwrap_or_else(|| "rustc".into());
    let output = Command::new(rustc)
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
