//! Compiles the C++ core into a static library that the macros link, and
//! turns the wire format's definitions into Rust constants.
//!
//! It needs only a C++20 compiler (`CXX`, else `c++`) and an archiver (`AR`,
//! else `ar`). Every core source is compiled in parallel, always optimised,
//! because the macros run inside every build of every user.

use std::env;
use std::fs;
use std::path::{Path, PathBuf};
use std::process::{exit, Command};
use std::sync::atomic::{AtomicUsize, Ordering};
use std::thread;

const CORE_DIR: &str = "core";
const WIRE_HEADER: &str = "core/kairo/wire.h";

fn main() {
    let manifest_dir = PathBuf::from(env::var_os("CARGO_MANIFEST_DIR").expect("cargo sets CARGO_MANIFEST_DIR"));
    let out_dir = PathBuf::from(env::var_os("OUT_DIR").expect("cargo sets OUT_DIR"));
    let core_dir = manifest_dir.join(CORE_DIR);

    println!("cargo:rerun-if-env-changed=CXX");
    println!("cargo:rerun-if-env-changed=CXXFLAGS");
    println!("cargo:rerun-if-env-changed=AR");
    let mut sources = Vec::new();
    let mut headers = Vec::new();
    collect_core_files(&core_dir, &mut sources, &mut headers);
    sources.sort();

    write_wire_constants(&manifest_dir.join(WIRE_HEADER), &out_dir.join("wire.rs"));

    let cxx = env::var("CXX").unwrap_or_else(|_| "c++".to_string());
    let version = check_compiler(&cxx);
    let mut flags: Vec<String> = ["-std=c++20", "-O2", "-g0", "-fPIC", "-DNDEBUG", "-fvisibility=hidden", "-I"]
        .iter()
        .map(|f| f.to_string())
        .collect();
    flags.push(core_dir.display().to_string());
    if let Ok(extra) = env::var("CXXFLAGS") {
        flags.extend(extra.split_whitespace().map(String::from));
    }
    let files: Vec<&PathBuf> = sources.iter().chain(&headers).collect();
    flags.extend(precompile_headers(&cxx, version.contains("clang"), &flags, &files, &out_dir));
    let objects = compile_all(&cxx, &flags, &core_dir, &sources, &out_dir);
    archive(&objects, &out_dir.join("libkairo_core.a"));

    println!("cargo:rustc-link-search=native={}", out_dir.display());
    println!("cargo:rustc-link-lib=static=kairo_core");
    println!("cargo:rustc-link-lib=dylib={}", cxx_runtime());
}

/// Every .h and .cpp below `dir`, with a rerun trigger for each; returns the
/// .cpp files in `sources`.
fn collect_core_files(dir: &Path, sources: &mut Vec<PathBuf>, headers: &mut Vec<PathBuf>) {
    println!("cargo:rerun-if-changed={}", dir.display());
    let entries = fs::read_dir(dir).unwrap_or_else(|e| fail(&format!("cannot read {}: {e}", dir.display())));
    for entry in entries {
        let path = entry.unwrap_or_else(|e| fail(&format!("cannot read {}: {e}", dir.display()))).path();
        if path.is_dir() {
            collect_core_files(&path, sources, headers);
            continue;
        }
        match path.extension().and_then(|e| e.to_str()) {
            Some("cpp") => {
                println!("cargo:rerun-if-changed={}", path.display());
                sources.push(path);
            }
            Some("h") => {
                println!("cargo:rerun-if-changed={}", path.display());
                headers.push(path);
            }
            _ => {}
        }
    }
}

/// `#define KAIRO_WIRE_NAME n` becomes `pub const NAME: u8 = n;`, so that
/// both sides read the format from the one header.
fn write_wire_constants(header: &Path, out: &Path) {
    let text = fs::read_to_string(header).unwrap_or_else(|e| fail(&format!("cannot read {}: {e}", header.display())));
    let mut rust = String::from("// Generated from wire.h by build.rs.\n");
    for line in text.lines() {
        let mut words = line.split_whitespace();
        if let (Some("#define"), Some(name), Some(value), None) =
            (words.next(), words.next(), words.next(), words.next())
        {
            if let (Some(name), Ok(value)) = (name.strip_prefix("KAIRO_WIRE_"), value.parse::<u8>()) {
                rust.push_str(&format!("pub const {name}: u8 = {value};\n"));
            }
        }
    }
    fs::write(out, rust).unwrap_or_else(|e| fail(&format!("cannot write {}: {e}", out.display())));
}

/// The compiler's `--version` text.
fn check_compiler(cxx: &str) -> String {
    match Command::new(cxx).arg("--version").output() {
        Ok(output) if output.status.success() => String::from_utf8_lossy(&output.stdout).into_owned(),
        _ => fail(&format!(
            "kairo-macros needs a C++20 compiler, and `{cxx}` could not be run. \
             Install g++ (12 or later) or clang++ (14 or later), for example `apt-get install g++`, \
             or set CXX to the compiler's path."
        )),
    }
}

/// Most of a core source's compile time goes to the headers it shares with
/// the others. They are parsed once into a precompiled header: every
/// standard header a core file names, and each core header that at least
/// three core files name. Returns the flags that make a compile use it; none
/// when the compiler cannot make it, since the sources build without it.
fn precompile_headers(cxx: &str, clang: bool, flags: &[String], files: &[&PathBuf], out_dir: &Path) -> Vec<String> {
    let mut counts: Vec<(String, usize)> = Vec::new();
    for file in files {
        let text = fs::read_to_string(file).unwrap_or_else(|e| fail(&format!("cannot read {}: {e}", file.display())));
        for header in text.lines().filter_map(|line| line.trim().strip_prefix("#include ")) {
            match counts.iter_mut().find(|(name, _)| name == header) {
                Some((_, count)) => *count += 1,
                None => counts.push((header.to_string(), 1)),
            }
        }
    }
    counts.sort();
    let mut text = String::from("// Written by build.rs: the headers the core's sources share.\n");
    for (header, count) in &counts {
        if header.starts_with('<') || *count >= 3 {
            text.push_str(&format!("#include {header}\n"));
        }
    }
    let header = out_dir.join("kairo_core_shared.h");
    fs::write(&header, text).unwrap_or_else(|e| fail(&format!("cannot write {}: {e}", header.display())));
    let precompiled = header.with_extension(if clang { "h.pch" } else { "h.gch" });
    let made = Command::new(cxx)
        .args(flags)
        .args(["-x", "c++-header"])
        .arg(&header)
        .arg("-o")
        .arg(&precompiled)
        .output()
        .map(|o| o.status.success())
        .unwrap_or(false);
    if !made {
        return Vec::new();
    }
    vec!["-include".to_string(), header.display().to_string()]
}

fn compile_all(cxx: &str, flags: &[String], core_dir: &Path, sources: &[PathBuf], out_dir: &Path) -> Vec<PathBuf> {
    let objects: Vec<PathBuf> = sources.iter().map(|source| object_path(core_dir, source, out_dir)).collect();
    let jobs =
        env::var("NUM_JOBS").ok().and_then(|n| n.parse::<usize>().ok()).unwrap_or(1).clamp(1, sources.len().max(1));
    let next = AtomicUsize::new(0);
    let failures: Vec<String> = thread::scope(|scope| {
        let workers: Vec<_> = (0..jobs)
            .map(|_| {
                scope.spawn(|| {
                    let mut failures = Vec::new();
                    loop {
                        let i = next.fetch_add(1, Ordering::Relaxed);
                        let Some(source) = sources.get(i) else { break };
                        if let Err(message) = compile(cxx, flags, source, &objects[i]) {
                            failures.push(message);
                        }
                    }
                    failures
                })
            })
            .collect();
        workers.into_iter().flat_map(|w| w.join().expect("a compile worker panicked")).collect()
    });
    if !failures.is_empty() {
        fail(&failures.join("\n"));
    }
    objects
}

/// A flat, unique object name: `format_description/lexer.cpp` becomes
/// `format_description__lexer.o`.
fn object_path(core_dir: &Path, source: &Path, out_dir: &Path) -> PathBuf {
    let relative = source.strip_prefix(core_dir).unwrap_or(source).with_extension("o");
    let name: Vec<String> = relative.components().map(|c| c.as_os_str().to_string_lossy().into_owned()).collect();
    out_dir.join(name.join("__"))
}

fn compile(cxx: &str, flags: &[String], source: &Path, object: &Path) -> Result<(), String> {
    let output = Command::new(cxx)
        .args(flags)
        .arg("-c")
        .arg(source)
        .arg("-o")
        .arg(object)
        .output()
        .map_err(|e| format!("cannot run {cxx}: {e}"))?;
    if output.status.success() {
        return Ok(());
    }
    Err(format!("{} failed to compile:\n{}", source.display(), String::from_utf8_lossy(&output.stderr)))
}

fn archive(objects: &[PathBuf], library: &Path) {
    let ar = env::var("AR").unwrap_or_else(|_| "ar".to_string());
    let _ = fs::remove_file(library);
    let status = Command::new(&ar).arg("crs").arg(library).args(objects).status();
    match status {
        Ok(status) if status.success() => {}
        _ => fail(&format!("`{ar} crs` could not build {}: install binutils, or set AR", library.display())),
    }
}

/// The C++ runtime the core needs: libc++ where it is the platform's own.
fn cxx_runtime() -> &'static str {
    let target = env::var("TARGET").unwrap_or_default();
    if target.contains("apple") || target.contains("freebsd") || target.contains("openbsd") {
        "c++"
    } else {
        "stdc++"
    }
}

fn fail(message: &str) -> ! {
    eprintln!("error: {message}");
    exit(1);
}
