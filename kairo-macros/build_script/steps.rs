//! The steps that run a build plan: they write its translation units,
//! compile them in parallel within cargo's job limit, archive the objects
//! and print what cargo reads. The macros' build script and kairo-expand's
//! both run them, each over its own plan.

use std::env;
use std::fs;
use std::io::ErrorKind;
use std::path::{Path, PathBuf};
use std::process::{exit, Command};

use crate::jobserver;
use crate::plan::{Plan, Source, Tool, Unit};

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

/// Builds the library `plan` describes, then prints what cargo reads: the
/// paths and variables that make it build again, and the link lines.
///
/// Cargo scans a folder named in `watched`, and what is below it, for
/// changes. The lines are printed only once the library is built: cargo
/// shows a failed script's output before its errors, and a failed script
/// runs again anyway.
pub(crate) fn build(plan: &Plan, watched: &[PathBuf]) {
    for unit in &plan.units {
        write(&unit.path, &unit.text);
    }
    compile_all(plan);
    archive(plan);
    for path in watched {
        println!("cargo:rerun-if-changed={}", path.display());
    }
    for name in &plan.env_read {
        println!("cargo:rerun-if-env-changed={name}");
    }
    for line in &plan.link_lines {
        println!("{line}");
    }
}

pub(crate) fn write(path: &Path, text: &str) {
    fs::write(path, text).unwrap_or_else(|e| fail(&format!("cannot write {}: {e}", path.display())));
}

/// Why a compile did not produce its object.
enum Failure {
    NotStarted,
    Failed(String),
}

fn compile_all(plan: &Plan) {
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

fn archive(plan: &Plan) {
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

pub(crate) fn fail(message: &str) -> ! {
    eprintln!("error: {message}");
    exit(1);
}
