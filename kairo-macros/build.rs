//! Compiles the C++ core into a static library that the macros link, and
//! turns the wire format's definitions into Rust constants.
//!
//! What to run comes from the build plan (`build_script/plan.rs`), which
//! works it out from the host triple and the environment; the steps that
//! run it (`build_script/steps.rs`) write the plan's translation units,
//! compile them in parallel within cargo's job limit
//! (`build_script/jobserver.rs`), archive the objects and print the link
//! lines. kairo-expand's build script runs the same steps over the core and
//! its own sources.

#[path = "build_script/jobserver.rs"]
mod jobserver;
#[path = "build_script/plan.rs"]
mod plan;
#[path = "build_script/steps.rs"]
mod steps;

use std::env;
use std::fmt::Write as _;
use std::fs;
use std::path::{Path, PathBuf};

const CORE_DIR: &str = "core";
const WIRE_HEADER: &str = "core/kairo/entry/wire.h";

fn main() {
    let manifest_dir = PathBuf::from(env::var_os("CARGO_MANIFEST_DIR").expect("cargo sets CARGO_MANIFEST_DIR"));
    let out_dir = PathBuf::from(env::var_os("OUT_DIR").expect("cargo sets OUT_DIR"));
    // The macros run inside the compiler, so the core is built for the host.
    let host = env::var("HOST").expect("cargo sets HOST");
    let core_dir = manifest_dir.join(CORE_DIR);

    let mut core = Vec::new();
    steps::collect_sources(&core_dir, &mut core);
    write_wire_constants(&manifest_dir.join(WIRE_HEADER), &out_dir.join("wire.rs"));

    let layout = plan::Layout {
        core_dir: core_dir.clone(),
        core,
        own: Vec::new(),
        include_dirs: Vec::new(),
        library: "kairo_core",
        out_dir,
    };
    steps::build(plan::plan(&host, &|name| env::var(name).ok(), &layout), &[core_dir]);
}

/// `#define KAIRO_WIRE_NAME n` becomes `pub const NAME: u8 = n;`, so that
/// both sides read the format from the one header.
fn write_wire_constants(header: &Path, out: &Path) {
    let text =
        fs::read_to_string(header).unwrap_or_else(|e| steps::fail(&format!("cannot read {}: {e}", header.display())));
    let mut rust = String::from("// Generated from wire.h by build.rs.\n");
    for line in text.lines() {
        let mut words = line.split_whitespace();
        if let (Some("#define"), Some(name), Some(value), None) =
            (words.next(), words.next(), words.next(), words.next())
        {
            if let (Some(name), Ok(value)) = (name.strip_prefix("KAIRO_WIRE_"), value.parse::<u8>()) {
                writeln!(rust, "pub const {name}: u8 = {value};").expect("writing to a String cannot fail");
            }
        }
    }
    steps::write(out, &rust);
}
