//! Compiles kairo-expand's C++ sources, its source reader and the macros'
//! core into one static library, with the build plan and the steps of the
//! macros' own build script, so that `cargo install` builds the same program
//! as `CMake`.

#[path = "../../kairo-macros/build_script/jobserver.rs"]
mod jobserver;
#[path = "../../kairo-macros/build_script/plan.rs"]
mod plan;
#[path = "../../kairo-macros/build_script/steps.rs"]
mod steps;

use std::env;
use std::fs;
use std::path::{Path, PathBuf};

use plan::Source;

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
    steps::collect_sources(&core_dir, &mut core_sources);
    let mut built = plan::plan(&host, &env, &core_dir, &out_dir, &core_sources);

    // The tool's folder holds cargo's target folder too, which every build
    // changes, so the tool's files are watched one by one. A file added
    // there makes no difference until one of them includes or calls it.
    let tool_files = cpp_files(&manifest_dir);
    let mut watched = vec![core_dir.clone(), reader_dir.clone()];
    watched.extend(tool_files.iter().cloned());

    // The tool's sources were not written to share a translation unit, so
    // each is planned as a unit of its own, in a folder of its own.
    let sources = sources_of([cpp_files(&reader_dir), tool_files].concat());
    for (i, source) in sources.into_iter().enumerate() {
        let unit_dir = out_dir.join(format!("tool_{i}"));
        fs::create_dir_all(&unit_dir)
            .unwrap_or_else(|e| steps::fail(&format!("cannot create {}: {e}", unit_dir.display())));
        for unit in plan::plan(&host, &env, &core_dir, &unit_dir, &[source]).units {
            built.archive_args.push(unit.object.display().to_string());
            built.units.push(unit);
        }
    }
    // `-I` is the spelling that GNU-style compilers and cl.exe both take.
    for unit in &mut built.units {
        unit.args.insert(0, format!("-I{}", tools_dir.display()));
    }
    steps::build(&built, &watched);
}

/// The C++ sources and headers in `dir`, in path order.
fn cpp_files(dir: &Path) -> Vec<PathBuf> {
    let entries = fs::read_dir(dir).unwrap_or_else(|e| steps::fail(&format!("cannot read {}: {e}", dir.display())));
    let mut files = Vec::new();
    for entry in entries {
        let path = entry.unwrap_or_else(|e| steps::fail(&format!("cannot read {}: {e}", dir.display()))).path();
        if path.extension().is_some_and(|e| e == "cpp" || e == "h") {
            files.push(path);
        }
    }
    files.sort();
    files
}

/// The sources among `files` but the tool's `main`, which this crate's Rust
/// `main` stands in for.
fn sources_of(files: Vec<PathBuf>) -> Vec<Source> {
    let mut sources = Vec::new();
    for path in files {
        if path.extension().is_some_and(|e| e == "cpp") && !path.ends_with("main.cpp") {
            let bytes = fs::metadata(&path).map_or(0, |m| m.len());
            sources.push(Source { path, bytes });
        }
    }
    sources
}
