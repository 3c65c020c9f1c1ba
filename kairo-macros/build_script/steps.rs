//! The steps that run a build plan: they write its translation units,
//! compile them in parallel within cargo's job limit, archive the objects
//! and print what cargo reads. The macros' build script and kairo-expand's
//! both run them, each over its own plan.

use std::env;
use std::fs::{self, File};
use std::io::{ErrorKind, Write as _};
use std::path::{Path, PathBuf};
use std::process::{exit, Command, ExitStatus, Output};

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
    let mut message = format!("the core failed to compile, in {}: ", unit.path.display());
    push_ending(&mut message, &compiler.program, &output);
    Err(Failure::Failed(message))
}

/// Says how `program` ended, and quotes what it printed, if anything.
fn push_ending(message: &mut String, program: &str, output: &Output) {
    message.push('`');
    message.push_str(program);
    message.push_str("` ");
    message.push_str(&ending(output.status));
    if output.stdout.is_empty() && output.stderr.is_empty() {
        message.push('.');
        return;
    }
    message.push_str(":\n");
    message.push_str(&String::from_utf8_lossy(&output.stdout));
    message.push_str(&String::from_utf8_lossy(&output.stderr));
}

/// How a process that failed ended, in words.
fn ending(status: ExitStatus) -> String {
    #[cfg(unix)]
    if let Some(signal) = std::os::unix::process::ExitStatusExt::signal(&status) {
        return format!("was killed by signal {signal}");
    }
    match status.code() {
        Some(code) => format!("exited with status {code}"),
        None => format!("ended with {status}"),
    }
}

/// Archives the objects, and checks the archive whatever the archiver
/// reports: one that runs out of room can leave a part of the archive
/// behind, and its own words need not say why (GNU ar 2.40: "unable to
/// copy file …; reason: Success").
fn archive(plan: &Plan) {
    let _ = fs::remove_file(&plan.library);
    let Ok(output) = command(&plan.archiver).args(&plan.archive_args).output() else {
        fail(&plan.missing_archiver);
    };
    let mut objects = 0;
    for unit in &plan.units {
        if let Ok(metadata) = fs::metadata(&unit.object) {
            objects += metadata.len();
        }
    }
    let written = fs::read(&plan.library).ok();
    let whole = match &written {
        Some(bytes) => is_whole_archive(bytes, objects),
        None => false,
    };
    if whole && output.status.success() {
        return;
    }
    let _ = fs::remove_file(&plan.library);
    let what = match &written {
        Some(bytes) if !whole => format!(
            "the archive {} is incomplete ({} bytes, where its objects alone take {objects})",
            plan.library.display(),
            bytes.len()
        ),
        _ => format!("`{}` could not build {}", plan.archiver.program, plan.library.display()),
    };
    let dir = plan.library.parent().unwrap_or(Path::new("."));
    // GNU ar writes the archive to a file of its own beside it, then copies
    // that over, so it needs room for two.
    let mut message = if lacks_room(dir, 2 * objects) {
        format!("no space left on the disk that holds {}: {what}", dir.display())
    } else {
        what
    };
    if output.status.success() {
        message.push_str(", though `");
        message.push_str(&plan.archiver.program);
        message.push_str("` reported success.");
    } else {
        message.push_str(".\n");
        push_ending(&mut message, &plan.archiver.program, &output);
    }
    fail(&message);
}

/// Whether `bytes` are a whole archive of objects that take `objects`
/// bytes: from the signature on, each member's header is complete and its
/// contents as long as the header says, to the end of the file, which
/// holds at least the objects. A thin archive holds only the names of its
/// objects, and is not checked.
fn is_whole_archive(bytes: &[u8], objects: u64) -> bool {
    const SIGNATURE: usize = 8;
    const HEADER: usize = 60;
    if bytes.starts_with(b"!<thin>\n") {
        return true;
    }
    if !bytes.starts_with(b"!<arch>\n") {
        return false;
    }
    let mut rest = &bytes[SIGNATURE..];
    while !rest.is_empty() {
        if rest.len() < HEADER || rest[HEADER - 2..HEADER] != *b"`\n" {
            return false;
        }
        let Some(size) = member_size(&rest[48..58]) else {
            return false;
        };
        if rest.len() - HEADER < size {
            return false;
        }
        // Each member starts at an even offset; the padding after the last
        // one may be left out.
        rest = &rest[(HEADER + size + size % 2).min(rest.len())..];
    }
    bytes.len() as u64 >= objects
}

/// A member's size: decimal digits, padded with spaces.
fn member_size(field: &[u8]) -> Option<usize> {
    let mut size: usize = 0;
    let mut digits = 0;
    for &byte in field {
        if !byte.is_ascii_digit() {
            break;
        }
        size = size.checked_mul(10)?.checked_add(usize::from(byte - b'0'))?;
        digits += 1;
    }
    (digits > 0).then_some(size)
}

/// Whether the disk that holds `dir` has less than `bytes` free: a file of
/// that size, rounded up, is written there, and removed.
fn lacks_room(dir: &Path, bytes: u64) -> bool {
    let path = dir.join("kairo-space-check");
    let written = write_zeros(&path, bytes);
    let _ = fs::remove_file(&path);
    matches!(written, Err(e) if e.kind() == ErrorKind::StorageFull)
}

fn write_zeros(path: &Path, bytes: u64) -> std::io::Result<()> {
    let zeros = [0u8; 1 << 14];
    let file = File::create(path)?;
    let mut written = 0;
    while written < bytes {
        (&file).write_all(&zeros)?;
        written += zeros.len() as u64;
    }
    // A disk may take the writes and refuse them only when they reach it.
    file.sync_all()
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
