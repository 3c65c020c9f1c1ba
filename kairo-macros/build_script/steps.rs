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
pub(crate) fn build(mut plan: Plan, watched: &[PathBuf]) {
    // A library left by an earlier build must not be linked after this
    // one fails.
    let _ = fs::remove_file(&plan.library);
    find_host_tools(&mut plan);
    for unit in &plan.units {
        if let Some(text) = &unit.text {
            write(&unit.path, text);
        }
    }
    compile_all(&plan);
    archive(&plan);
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

/// What the plan leaves to the host to tell: where Visual Studio's tools
/// are, when a default one is not on `PATH`, and the macOS SDK in place of
/// another platform's.
fn find_host_tools(plan: &mut Plan) {
    #[cfg(windows)]
    if let Some(search) = plan.visual_studio.take() {
        visual_studio::find(plan, &search);
    }
    #[cfg(target_os = "macos")]
    if plan.wants_macos_sdk {
        let output = Command::new("xcrun").args(["--show-sdk-path", "--sdk", "macosx"]).output().ok();
        let output = output.filter(|output| output.status.success()).map(|output| output.stdout);
        crate::plan::use_macos_sdk(plan, output.as_deref().map(String::from_utf8_lossy).as_deref());
    }
    let _ = plan;
}

/// Visual Studio's C++ tools, found as other build tools find them: vswhere
/// names the newest installation that has them, its version file the
/// tools' folder, and its vcvars script the environment they run in. Each
/// step that fails leaves the plan as it was, whose error then says what to
/// install.
#[cfg(windows)]
mod visual_studio {
    use std::fs;
    use std::os::windows::process::CommandExt as _;
    use std::process::Command;

    use crate::plan::{self, Plan, VisualStudioSearch};

    pub(super) fn find(plan: &mut Plan, search: &VisualStudioSearch) {
        let defaults = [(&plan.compiler, "cl.exe"), (&plan.archiver, "lib.exe")];
        if defaults.iter().all(|(tool, program)| tool.from.is_some() || on_path(program)) {
            return;
        }
        let Some(installation) =
            run(Command::new(&search.vswhere).args(&search.args)).and_then(|out| plan::installation(&out))
        else {
            return;
        };
        let Ok(version) = fs::read_to_string(plan::tools_version_file(&installation)) else { return };
        let Some(tools) = plan::tools_folder(&installation, &version, search.arch) else { return };
        let mut vcvars = Command::new("cmd.exe");
        vcvars.raw_arg(plan::vcvars_command(&installation, search.arch));
        if let Some(environment) = run(&mut vcvars).and_then(|out| plan::vcvars_environment(&out)) {
            plan::use_visual_studio(plan, &tools, environment);
        }
    }

    fn run(command: &mut Command) -> Option<String> {
        let output = command.output().ok().filter(|output| output.status.success())?;
        Some(String::from_utf8_lossy(&output.stdout).into_owned())
    }

    fn on_path(program: &str) -> bool {
        let path = std::env::var_os("PATH").unwrap_or_default();
        std::env::split_paths(&path).any(|dir| dir.join(program).is_file())
    }
}

fn compile_all(plan: &Plan) {
    let jobserver = env::var("CARGO_MAKEFLAGS").ok().and_then(|flags| jobserver::auth(&flags));
    // Kept for the whole run: the reader of its jobs may outlive the compiles.
    let jobserver: Option<&'static jobserver::Jobserver> =
        jobserver.as_ref().and_then(jobserver::Jobserver::open).map(|jobserver| &*Box::leak(Box::new(jobserver)));
    let limit = env::var("NUM_JOBS").ok().and_then(|n| n.parse().ok());
    let limit = limit.unwrap_or(if jobserver.is_some() { plan.units.len() } else { 1 });
    let results = jobserver::run_all(plan.units.iter().collect(), limit, jobserver, |unit| compile(plan, unit));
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

fn compile(plan: &Plan, unit: &Unit) -> Result<(), Failure> {
    let compiler = &plan.compiler;
    // An object left by an earlier build must not pass for this one's.
    let _ = fs::remove_file(&unit.object);
    let output = command(compiler, plan).args(&unit.args).output().map_err(|e| match e.kind() {
        ErrorKind::NotFound | ErrorKind::PermissionDenied => Failure::NotStarted,
        _ => Failure::Failed(format!("cannot run {}: {e}", compiler.program)),
    })?;
    let mut message = format!("the core failed to compile, in {}: ", unit.path.display());
    if !output.status.success() {
        push_ending(&mut message, &compiler.program, &output);
        return Err(Failure::Failed(message));
    }
    let fault = match fs::read(&unit.object) {
        Ok(bytes) => object_fault(&bytes),
        Err(e) => Some(format!("cannot be read: {e}")),
    };
    let Some(fault) = fault else { return Ok(()) };
    Err(Failure::Failed(format!(
        "{message}`{}` reported success, but its object {} {fault}.",
        compiler.program,
        unit.object.display()
    )))
}

/// What is wrong with an object the compiler wrote, if anything: it must
/// be as long as its own headers say. An object of a format this host
/// does not write (LLVM bitcode, under `-flto`) is taken as whole.
pub(crate) fn object_fault(bytes: &[u8]) -> Option<String> {
    if bytes.is_empty() {
        return Some("is empty".to_string());
    }
    let reach = reach(bytes)?;
    match reach {
        Some(reach) if reach <= bytes.len() as u64 => None,
        Some(reach) => Some(format!("is cut short: {} bytes, where its headers reach {reach}", bytes.len())),
        None => Some(format!("is cut short: {} bytes, within its headers", bytes.len())),
    }
}

/// How far an object of the format the host writes reaches, as its headers
/// say: `Some(None)` when it ends within them, `None` for another format.
/// Each format is compiled for the host that writes it, and for the tests.
// The two cases are told apart: a format not checked, and an object whose
// headers are not all there.
#[allow(clippy::option_option)]
fn reach(bytes: &[u8]) -> Option<Option<u64>> {
    #[cfg(any(test, not(any(windows, target_os = "macos"))))]
    if bytes.starts_with(b"\x7fELF") {
        return Some(elf_reach(bytes));
    }
    #[cfg(any(test, windows))]
    if bytes.len() >= 2 && COFF_MACHINES.contains(&read(bytes, 0, 2, false)) {
        return Some(coff_reach(bytes));
    }
    #[cfg(any(test, target_os = "macos"))]
    if bytes.starts_with(&[0xcf, 0xfa, 0xed, 0xfe]) {
        return Some(mach_o_reach(bytes));
    }
    let _ = bytes;
    None
}

/// The unsigned number of `width` bytes at `at`, 0 past the end.
fn read(bytes: &[u8], at: usize, width: usize, big_endian: bool) -> u64 {
    let Some(field) = bytes.get(at..at + width) else { return 0 };
    let mut value = 0;
    for i in 0..width {
        let byte = if big_endian { field[i] } else { field[width - 1 - i] };
        value = value << 8 | u64::from(byte);
    }
    value
}

/// How far an ELF object's section header table and its sections' contents
/// reach; `None` when the file ends within its header.
#[cfg(any(test, not(any(windows, target_os = "macos"))))]
fn elf_reach(bytes: &[u8]) -> Option<u64> {
    let wide = bytes.get(4) == Some(&2);
    let big = bytes.get(5) == Some(&2);
    let (header, offset_at, entry_at) = if wide { (64, 0x28, 0x3a) } else { (52, 0x20, 0x2e) };
    if bytes.len() < header {
        return None;
    }
    let word = if wide { 8 } else { 4 };
    let table = read(bytes, offset_at, word, big);
    let (entry, count) = (read(bytes, entry_at, 2, big), read(bytes, entry_at + 2, 2, big));
    let mut reach = table + entry * count;
    if reach > bytes.len() as u64 {
        return Some(reach);
    }
    // Each section's contents, but for those that take no room (SHT_NOBITS).
    let (type_at, offset_at, size_at) = if wide { (4, 24, 32) } else { (4, 16, 20) };
    for i in 0..count {
        let at = usize::try_from(table + i * entry).ok()?;
        if read(bytes, at + type_at, 4, big) != 8 {
            reach = reach.max(read(bytes, at + offset_at, word, big) + read(bytes, at + size_at, word, big));
        }
    }
    Some(reach)
}

/// The machines of COFF objects: x86-64, x86, ARM64, ARM.
#[cfg(any(test, windows))]
const COFF_MACHINES: [u64; 4] = [0x8664, 0x14c, 0xaa64, 0x1c4];

/// How far a COFF object's sections, symbols and strings reach.
#[cfg(any(test, windows))]
fn coff_reach(bytes: &[u8]) -> Option<u64> {
    const HEADER: usize = 20;
    const SECTION: usize = 40;
    if bytes.len() < HEADER {
        return None;
    }
    let sections = read(bytes, 2, 2, false);
    let first = HEADER + usize::try_from(read(bytes, 16, 2, false)).ok()?;
    let mut reach = (first + SECTION * usize::try_from(sections).ok()?) as u64;
    for i in 0..usize::try_from(sections).ok()? {
        let at = first + i * SECTION;
        reach = reach.max(read(bytes, at + 20, 4, false) + read(bytes, at + 16, 4, false));
    }
    let symbols = read(bytes, 8, 4, false) + 18 * read(bytes, 12, 4, false);
    if symbols > 0 {
        // The string table follows the symbols, its size first.
        let strings = usize::try_from(symbols).ok()?;
        reach =
            reach.max(if strings + 4 <= bytes.len() { symbols + read(bytes, strings, 4, false) } else { symbols + 4 });
    }
    Some(reach)
}

/// How far a 64-bit Mach-O object's load commands, segments and symbols
/// reach.
#[cfg(any(test, target_os = "macos"))]
fn mach_o_reach(bytes: &[u8]) -> Option<u64> {
    const HEADER: usize = 32;
    if bytes.len() < HEADER {
        return None;
    }
    let commands = read(bytes, 16, 4, false);
    let mut reach = HEADER as u64 + read(bytes, 20, 4, false);
    let mut at = HEADER;
    for _ in 0..commands {
        let (command, size) = (read(bytes, at, 4, false), read(bytes, at + 4, 4, false));
        match command {
            // LC_SEGMENT_64: its contents in the file.
            0x19 => reach = reach.max(read(bytes, at + 40, 8, false) + read(bytes, at + 48, 8, false)),
            // LC_SYMTAB: the symbols, then the strings.
            0x2 => {
                reach = reach.max(read(bytes, at + 8, 4, false) + 16 * read(bytes, at + 12, 4, false));
                reach = reach.max(read(bytes, at + 16, 4, false) + read(bytes, at + 20, 4, false));
            }
            _ => {}
        }
        if size == 0 || at as u64 + size > bytes.len() as u64 {
            break;
        }
        at += usize::try_from(size).ok()?;
    }
    Some(reach)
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
    let Ok(output) = command(&plan.archiver, plan).args(&plan.archive_args).output() else {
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

fn command(tool: &Tool, plan: &Plan) -> Command {
    let mut command = Command::new(&tool.program);
    command.args(&tool.args);
    for (name, value) in &plan.command_env {
        match value {
            Some(value) => command.env(name, value),
            None => command.env_remove(name),
        };
    }
    command
}

pub(crate) fn fail(message: &str) -> ! {
    eprintln!("error: {message}");
    exit(1);
}
