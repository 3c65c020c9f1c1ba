//! Compiles kairo-expand's C++ sources, the macros' notes library (the
//! source reader and the help notes) and their core into one static
//! library, with the build plan and the steps of the macros' own build
//! script, so that `cargo install` builds the same program as `CMake`.

#[path = "../../kairo-macros/build_script/jobserver.rs"]
mod jobserver;
#[path = "../../kairo-macros/build_script/plan.rs"]
mod plan;
#[path = "../../kairo-macros/build_script/steps.rs"]
mod steps;

use std::env;
use std::path::PathBuf;

fn main() {
    let manifest_dir = PathBuf::from(env::var_os("CARGO_MANIFEST_DIR").expect("cargo sets CARGO_MANIFEST_DIR"));
    let out_dir = PathBuf::from(env::var_os("OUT_DIR").expect("cargo sets OUT_DIR"));
    // The tool runs where it is built, like the macros it runs.
    let host = env::var("HOST").expect("cargo sets HOST");
    let core_dir = manifest_dir.join("../../kairo-macros/core");
    let notes_dir = manifest_dir.join("../../kairo-macros/notes");
    // A folder of its own, beside the crate's target folder, which every
    // build changes.
    let cpp_dir = manifest_dir.join("cpp");

    let mut core = Vec::new();
    steps::collect_sources(&core_dir, &mut core);
    let mut own = Vec::new();
    steps::collect_sources(&notes_dir, &mut own);
    steps::collect_sources(&cpp_dir, &mut own);
    // The tool's `main` is this crate's Rust `main`.
    let mut own: Vec<PathBuf> =
        own.into_iter().map(|source| source.path).filter(|path| !path.ends_with("main.cpp")).collect();
    own.sort();
    let watched = vec![core_dir.clone(), notes_dir.clone(), cpp_dir.clone()];
    let layout = plan::Layout {
        core_dir,
        core,
        own,
        include_dirs: vec![notes_dir, cpp_dir],
        defines: Vec::new(),
        library: "kairo_expand",
        out_dir,
    };
    steps::build(plan::plan(&host, &|name| env::var(name).ok(), &layout), &watched);
}
