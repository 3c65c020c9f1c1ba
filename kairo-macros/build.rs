//! Compiles the C++ core into a static library that the macros link, and
//! turns the wire format's definitions into Rust constants.
//!
//! What to run comes from the build plan (`build_script/plan.rs`), which
//! works it out from the host triple and the environment; this file runs it:
//! it writes the plan's translation units, compiles them in parallel within
//! cargo's job limit (`build_script/jobserver.rs`), archives the objects and
//! prints the link lines.
//!
//! kairo-expand's cargo build includes this file as a module and runs the
//! same steps over the core and its own sources.

#[path = "build_script/jobserver.rs"]
mod jobserver;
#[path = "build_script/plan.rs"]
pub(crate) mod plan;

use std::env;
use std::fmt::Write as _;
use std::fs;
use std::io::ErrorKind;
use std::path::{Path, PathBuf};
use std::process::{exit, Command};

use plan::{Plan, Source, Tool, Unit};

const CORE_DIR: &str = "core";
const WIRE_HEADER: &str = "core/kairo/entry/wire.h";

fn main() {
    let manifest_dir = PathBuf::from(env::var_os("CARGO_MANIFEST_DIR").expect("cargo sets CARGO_MANIFEST_DIR"));
    let out_dir = PathBuf::from(env::var_os("OUT_DIR").expect("cargo sets OUT_DIR"));
    // The macros run inside the compiler, so the core is built for the host.
    let host = env::var("HOST").expect("cargo sets HOST");
    let core_dir = manifest_dir.join(CORE_DIR);

    let mut sources = Vec::new();
    collect_sources(&core_dir, &mut sources);
    write_wire_constants(&manifest_dir.join(WIRE_HEADER), &out_dir.join("wire.rs"));

    let plan = plan::plan(&host, &|name| env::var(name).ok(), &core_dir, &out_dir, &sources);
    for unit in &plan.units {
        write(&unit.path, &unit.text);
    }
    compile_all(&plan);
    archive(&plan);
    // Printed only once the core is built: cargo shows a failed script's
    // output before its errors, and a failed script runs again anyway.
    // Cargo scans a folder named here, and what is below it, for changes.
    println!("cargo:rerun-if-changed={}", core_dir.display());
    for name in &plan.env_read {
        println!("cargo:rerun-if-env-changed={name}");
    }
    for line in &plan.link_lines {
        println!("{line}");
    }
}

/// Every .cpp below `dir`, with its size.
pub(crate) fn collect_sources(dir: &Path, sources: &mut Vec<Source>) {
    let entries = fs::read_dir(dir).unwrap_or_else(|e| fail(&format!("cannot read {}: {e}", dir.display())));
    for entry in entries {
        let path = entry.unwrap_or_else(|e| fail(&format!("cannot read {}: {e}", dir.display()))).path();
        if path.is_dir() {
            collect_sources(&path, sources);
            continue;
        }
        if path.extension().is_some_and(|e| e == "cpp") {
            let bytes = fs::metadata(&path).map_or(0, |m| m.len());
            sources.push(Source { path, bytes });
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
                writeln!(rust, "pub const {name}: u8 = {value};").expect("writing to a String cannot fail");
            }
        }
    }
    write(out, &rust);
}

pub(crate) fn write(path: &Path, text: &str) {
    fs::write(path, text).unwrap_or_else(|e| fail(&format!("cannot write {}: {e}", path.display())));
}

/// Why a compile did not produce its object.
enum Failure {
    NotStarted,
    Failed(String),
}

pub(crate) fn compile_all(plan: &Plan) {
    let jobserver = env::var("CARGO_MAKEFLAGS").ok().and_then(|flags| jobserver::auth(&flags));
    // Kept for the whole run: the reader of its jobs may outlive the compiles.
    let jobserver: Option<&'static jobserver::Jobserver> =
        jobserver.as_ref().and_then(jobserver::Jobserver::open).map(|jobserver| &*Box::leak(Box::new(jobserver)));
    let limit = env::var("NUM_JOBS").ok().and_then(|n| n.parse().ok());
    let limit = limit.unwrap_or(if jobserver.is_some() { plan.units.len() } else { 1 });
    let results =
        jobserver::run_all(plan.units.iter().collect(), limit, jobserver, |unit| compile(&plan.compiler, unit));
    let mut messages = String::new();
    for result in results {
        match result {
            Ok(()) => {}
            Err(Failure::NotStarted) => fail(&plan.missing_compiler),
            Err(Failure::Failed(message)) => {
                if !messages.is_empty() {
                    messages.push('\n');
                }
                messages.push_str(&message);
            }
        }
    }
    if !messages.is_empty() {
        fail(&messages);
    }
}

fn compile(compiler: &Tool, unit: &Unit) -> Result<(), Failure> {
    let output = command(compiler).args(&unit.args).output().map_err(|e| match e.kind() {
        ErrorKind::NotFound | ErrorKind::PermissionDenied => Failure::NotStarted,
        _ => Failure::Failed(format!("cannot run {}: {e}", compiler.program)),
    })?;
    if output.status.success() {
        return Ok(());
    }
    let mut message = format!("the core failed to compile, in {}:\n", unit.path.display());
    message.push_str(&String::from_utf8_lossy(&output.stdout));
    message.push_str(&String::from_utf8_lossy(&output.stderr));
    Err(Failure::Failed(message))
}

pub(crate) fn archive(plan: &Plan) {
    let _ = fs::remove_file(&plan.library);
    match command(&plan.archiver).args(&plan.archive_args).output() {
        Ok(output) if output.status.success() => {}
        Ok(output) => fail(&format!(
            "`{}` could not build {}:\n{}{}",
            plan.archiver.program,
            plan.library.display(),
            String::from_utf8_lossy(&output.stdout),
            String::from_utf8_lossy(&output.stderr)
        )),
        Err(_) => fail(&plan.missing_archiver),
    }
}

fn command(tool: &Tool) -> Command {
    let mut command = Command::new(&tool.program);
    command.args(&tool.args);
    command
}

fn fail(message: &str) -> ! {
    eprintln!("error: {message}");
    exit(1);
}
