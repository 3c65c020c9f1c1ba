//! Compiles kairo-expand's C++ sources, its source reader and the macros'
//! core into one static library, with the steps and the build plan of the
//! macros' own build script, so that `cargo install` builds the same program
//! as `CMake`.

#[allow(dead_code)]
#[path = "../../kairo-macros/build.rs"]
mod core_build;

use std::env;
use std::fs;
use std::path::{Path, PathBuf};

use core_build::plan::{self, Source};

fn main() {
    let manifest_dir = PathBuf::from(env::var_os("CARGO_MANIFEST_DIR").expect("cargo sets CARGO_MANIFEST_DIR"));
    let out_dir = PathBuf::from(env::var_os("OUT_DIR").expect("cargo sets OUT_DIR"));
    // The tool runs where it is built, like the macros it runs.
    let host = env::var("HOST").expect("cargo sets HOST");
    let core_dir = manifest_dir.join("../../kairo-macros/core");
    let tools_dir = manifest_dir.join("..");
    let reader_dir = tools_dir.join("source-reader");
    let env = |name: &str| env::var(name).ok();

    let mut core_sources = Vec::new();
    core_build::collect_sources(&core_dir, &mut core_sources);
    let mut built = plan::plan(&host, &env, &core_dir, &out_dir, &core_sources);

    // The tool's sources were not written to share a translation unit, so
    // each is planned as a unit of its own, in a folder of its own.
    let sources = [tool_sources(&reader_dir), tool_sources(&manifest_dir)].concat();
    for (i, source) in sources.into_iter().enumerate() {
        let unit_dir = out_dir.join(format!("tool_{i}"));
        fs::create_dir_all(&unit_dir).unwrap_or_else(|e| panic!("cannot create {}: {e}", unit_dir.display()));
        for unit in plan::plan(&host, &env, &core_dir, &unit_dir, &[source]).units {
            built.archive_args.push(unit.object.display().to_string());
            built.units.push(unit);
        }
    }
    // `-I` is the spelling that GNU-style compilers and cl.exe both take.
    for unit in &mut built.units {
        unit.args.insert(0, format!("-I{}", tools_dir.display()));
    }

    for name in &built.env_read {
        println!("cargo:rerun-if-env-changed={name}");
    }
    for unit in &built.units {
        core_build::write(&unit.path, &unit.text);
    }
    core_build::compile_all(&built);
    core_build::archive(&built);
    for line in &built.link_lines {
        println!("{line}");
    }
}

/// The C++ sources in `dir` but the tool's `main`, which this crate's Rust
/// `main` stands in for.
fn tool_sources(dir: &Path) -> Vec<Source> {
    println!("cargo:rerun-if-changed={}", dir.display());
    let entries = fs::read_dir(dir).unwrap_or_else(|e| panic!("cannot read {}: {e}", dir.display()));
    let mut sources: Vec<Source> = entries
        .filter_map(|entry| entry.ok().map(|entry| entry.path()))
        .filter(|path| path.extension().is_some_and(|e| e == "cpp" || e == "h"))
        .inspect(|path| println!("cargo:rerun-if-changed={}", path.display()))
        .filter(|path| path.extension().is_some_and(|e| e == "cpp") && !path.ends_with("main.cpp"))
        .map(|path| Source { bytes: fs::metadata(&path).map_or(0, |m| m.len()), path })
        .collect();
    sources.sort_by(|a, b| a.path.cmp(&b.path));
    sources
}
