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

fn main() {
    let manifest_dir = PathBuf::from(env::var_os("CARGO_MANIFEST_DIR").expect("cargo sets CARGO_MANIFEST_DIR"));
    let out_dir = PathBuf::from(env::var_os("OUT_DIR").expect("cargo sets OUT_DIR"));
    // The tool runs where it is built, like the macros it runs.
    let host = env::var("HOST").expect("cargo sets HOST");
    let core_dir = manifest_dir.join("../../kairo-macros/core");
    let tools_dir = manifest_dir.join("..");
    let reader_dir = tools_dir.join("source-reader");

    let mut core = Vec::new();
    steps::collect_sources(&core_dir, &mut core);
    let mut reader = Vec::new();
    steps::collect_sources(&reader_dir, &mut reader);
    // The tool's folder holds cargo's target folder too, which every build
    // changes, so the tool's files are watched one by one. A file added
    // there makes no difference until one of them includes or calls it.
    let tool_files = cpp_files(&manifest_dir);
    let mut watched = vec![core_dir.clone(), reader_dir];
    watched.extend(tool_files.iter().cloned());

    // The tool's `main` is this crate's Rust `main`.
    let mut own: Vec<PathBuf> = reader.into_iter().map(|source| source.path).collect();
    own.extend(tool_files.into_iter().filter(|path| path.extension().is_some_and(|e| e == "cpp")));
    own.retain(|path| !path.ends_with("main.cpp"));
    own.sort();
    let layout = plan::Layout { core_dir, core, own, include_dirs: vec![tools_dir], library: "kairo_expand", out_dir };
    steps::build(plan::plan(&host, &|name| env::var(name).ok(), &layout), &watched);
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
