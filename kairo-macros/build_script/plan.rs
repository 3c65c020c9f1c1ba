//! The build plan of the C++ core: the commands that compile it into a
//! static library and the lines that link it, worked out from the host
//! triple and the environment alone. It runs nothing and reads no
//! environment of its own, so that a table of cases can check it for every
//! platform on any machine.
//!
//! A proc macro runs inside the compiler, so the core is built for the host,
//! with the host's compiler, whatever the build's target. The variables are
//! read by the conventions Rust build scripts share (those of the `cc`
//! crate), the first one set winning:
//! `CXX_<host>`, `CXX_<host with underscores>`, `HOST_CXX`, `CXX`, then the
//! platform's default; the same for `CXXFLAGS` and `AR`.

use std::path::{Path, PathBuf};

/// How many translation units the core is compiled as. Each includes a
/// share of the core's sources, so that the headers they share are parsed
/// once per unit rather than once per source; two keep both cores of a
/// two-core machine busy. Retune it by timing clean builds with
/// `bench/build-cost`.
pub const UNIT_COUNT: usize = 2;

/// Programs that run the compiler named by their first argument.
const WRAPPERS: [&str; 3] = ["ccache", "sccache", "distcc"];

/// A program and the arguments the environment puts before ours:
/// `CXX="ccache g++"` runs `ccache` with `g++` first.
#[derive(Clone, Debug, PartialEq, Eq)]
pub struct Tool {
    pub program: String,
    pub args: Vec<String>,
    /// The variable the tool was named by; `None` for the default.
    pub from: Option<String>,
}

/// A core source, with its size in bytes, by which the units are balanced.
#[derive(Clone, Debug)]
pub struct Source {
    pub path: PathBuf,
    pub bytes: u64,
}

/// One translation unit: a file that includes a share of the core's sources,
/// and the arguments that compile it after the compiler's own.
#[derive(Clone, Debug, PartialEq, Eq)]
pub struct Unit {
    pub path: PathBuf,
    pub text: String,
    pub object: PathBuf,
    pub args: Vec<String>,
}

#[derive(Clone, Debug, PartialEq, Eq)]
pub struct Plan {
    pub compiler: Tool,
    pub units: Vec<Unit>,
    pub archiver: Tool,
    /// The archiver's arguments after its own, the objects last.
    pub archive_args: Vec<String>,
    pub library: PathBuf,
    /// What build.rs prints for cargo to link the library.
    pub link_lines: Vec<String>,
    /// Every variable the plan depends on, for `rerun-if-env-changed`.
    pub env_read: Vec<String>,
    /// The error when the compiler cannot be started.
    pub missing_compiler: String,
    /// The error when the archiver cannot be started.
    pub missing_archiver: String,
}

/// The plan for building the sources below `core_dir` into `out_dir` on
/// `host`, with `env` as the environment.
pub fn plan(
    host: &str,
    env: &dyn Fn(&str) -> Option<String>,
    core_dir: &Path,
    out_dir: &Path,
    sources: &[Source],
) -> Plan {
    let platform = Platform::of(host);
    let compiler = tool("CXX", host, env, platform.default_compiler());
    let user_flags = setting("CXXFLAGS", host, env).map_or_else(Vec::new, |(words, _)| words);
    let archiver = tool("AR", host, env, platform.default_archiver());
    let msvc = is_msvc_compiler(compiler_name(&compiler));

    let mut flags = if msvc { msvc_flags(env, core_dir) } else { gnu_flags(&platform, env, core_dir) };
    flags.extend(user_flags.iter().cloned());
    let units = units(sources, core_dir, &flags, msvc, out_dir);
    let library = out_dir.join(platform.library_file());
    let archive_args = archive_args(&archiver, &library, &units);
    let runtime = if msvc {
        None
    } else {
        standard_library(&compiler.args).or(standard_library(&user_flags)).or(platform.cxx_runtime())
    };
    Plan {
        link_lines: link_lines(out_dir, runtime),
        env_read: env_read(&platform, host),
        missing_compiler: missing_compiler(&platform, host, &compiler),
        missing_archiver: missing_archiver(&platform, host, &archiver),
        compiler,
        units,
        archiver,
        archive_args,
        library,
    }
}

/// The sources as `UNIT_COUNT` translation units, each compiled with `flags`.
fn units(sources: &[Source], core_dir: &Path, flags: &[String], msvc: bool, out_dir: &Path) -> Vec<Unit> {
    let mut units = Vec::new();
    for group in group(sources, &core_dir.join("kairo"), UNIT_COUNT) {
        let path = out_dir.join(format!("kairo_core_{}.cpp", units.len()));
        let object = path.with_extension(if msvc { "obj" } else { "o" });
        let mut args = flags.to_vec();
        args.extend(if msvc { msvc_compile(&path, &object) } else { gnu_compile(&path, &object) });
        units.push(Unit { text: unity_text(&group), path, object, args });
    }
    units
}

fn archive_args(archiver: &Tool, library: &Path, units: &[Unit]) -> Vec<String> {
    let mut args = if is_msvc_archiver(&archiver.program) {
        vec!["/NOLOGO".to_string(), format!("/OUT:{}", library.display())]
    } else {
        vec!["crs".to_string(), library.display().to_string()]
    };
    for unit in units {
        args.push(unit.object.display().to_string());
    }
    args
}

fn link_lines(out_dir: &Path, runtime: Option<&str>) -> Vec<String> {
    let mut lines = vec![
        format!("cargo:rustc-link-search=native={}", out_dir.display()),
        "cargo:rustc-link-lib=static=kairo_core".to_string(),
    ];
    if let Some(runtime) = runtime {
        lines.push(format!("cargo:rustc-link-lib=dylib={runtime}"));
    }
    lines
}

fn env_read(platform: &Platform, host: &str) -> Vec<String> {
    let mut read = Vec::new();
    for var in ["CXX", "CXXFLAGS", "AR"] {
        read.extend(names(var, host));
    }
    read.push(OPT_LEVEL.to_string());
    read.push(DEBUG.to_string());
    if platform.os == Os::Apple {
        read.push(DEPLOYMENT_TARGET.to_string());
    }
    read
}

const DEPLOYMENT_TARGET: &str = "MACOSX_DEPLOYMENT_TARGET";

#[derive(Clone, Copy, PartialEq, Eq)]
enum Os {
    Linux,
    Apple,
    FreeBsd,
    OpenBsd,
    WindowsMsvc,
    WindowsGnu,
    Other,
}

struct Platform {
    os: Os,
    /// The machine, as the compiler names it (`arm64` for `aarch64` on macOS).
    arch: String,
}

impl Platform {
    fn of(host: &str) -> Platform {
        let os = if host.ends_with("-windows-msvc") {
            Os::WindowsMsvc
        } else if host.contains("-windows-gnu") {
            Os::WindowsGnu
        } else if host.contains("-apple-darwin") {
            Os::Apple
        } else if host.contains("-freebsd") {
            Os::FreeBsd
        } else if host.contains("-openbsd") {
            Os::OpenBsd
        } else if host.contains("-linux") {
            Os::Linux
        } else {
            Os::Other
        };
        let arch = host.split('-').next().unwrap_or_default();
        let arch = if os == Os::Apple && arch == "aarch64" { "arm64" } else { arch };
        Platform { os, arch: arch.to_string() }
    }

    fn default_compiler(&self) -> &'static str {
        if self.os == Os::WindowsMsvc {
            "cl.exe"
        } else {
            "c++"
        }
    }

    fn default_archiver(&self) -> &'static str {
        if self.os == Os::WindowsMsvc {
            "lib.exe"
        } else {
            "ar"
        }
    }

    fn library_file(&self) -> &'static str {
        if self.os == Os::WindowsMsvc {
            "kairo_core.lib"
        } else {
            "libkairo_core.a"
        }
    }

    /// The C++ runtime a GNU-style compiler links by default: libc++ where
    /// it is the system's own.
    fn cxx_runtime(&self) -> Option<&'static str> {
        match self.os {
            Os::Apple | Os::FreeBsd | Os::OpenBsd => Some("c++"),
            Os::WindowsMsvc => None,
            Os::Linux | Os::WindowsGnu | Os::Other => Some("stdc++"),
        }
    }

    fn install_hint(&self) -> &'static str {
        match self.os {
            Os::Linux => "install g++ 12 or clang 14 or later, for example `apt-get install g++` on Debian or Ubuntu, `dnf install gcc-c++` on Fedora",
            Os::Apple => "install the Xcode command line tools (`xcode-select --install`), which provide clang++ as c++",
            Os::FreeBsd | Os::OpenBsd => {
                "use the base system's clang (c++), or install one: `pkg install llvm` on FreeBSD, `pkg_add llvm` on OpenBSD"
            }
            Os::WindowsMsvc => {
                "install the Visual Studio Build Tools with the C++ workload, and build from a Developer Command \
                 Prompt (or after vcvars64.bat) so that cl.exe and lib.exe are on PATH"
            }
            Os::WindowsGnu => "install MinGW-w64's g++, for example `pacman -S mingw-w64-x86_64-gcc` in MSYS2",
            Os::Other => "install g++ 12 or clang 14 or later",
        }
    }
}

/// The names `var` is read from for a host build, in precedence order.
fn names(var: &str, host: &str) -> [String; 4] {
    [format!("{var}_{host}"), format!("{var}_{}", host.replace('-', "_")), format!("HOST_{var}"), var.to_string()]
}

/// The words of the first of `var`'s names that is set and not blank, with
/// that name.
fn setting(var: &str, host: &str, env: &dyn Fn(&str) -> Option<String>) -> Option<(Vec<String>, String)> {
    for name in names(var, host) {
        let Some(value) = env(&name) else { continue };
        let words = words(&value);
        if !words.is_empty() {
            return Some((words, name));
        }
    }
    None
}

fn words(value: &str) -> Vec<String> {
    let mut words = Vec::new();
    for word in value.split_whitespace() {
        words.push(word.to_string());
    }
    words
}

/// The program named by `var`: its first word runs, whether a wrapper or
/// the compiler itself, and the other words go before our arguments.
fn tool(var: &str, host: &str, env: &dyn Fn(&str) -> Option<String>, default: &str) -> Tool {
    match setting(var, host, env) {
        Some((mut words, name)) => {
            let program = words.remove(0);
            Tool { program, args: words, from: Some(name) }
        }
        None => Tool { program: default.to_string(), args: Vec::new(), from: None },
    }
}

/// The compiler a tool runs: the word after a known wrapper.
fn compiler_name(compiler: &Tool) -> &str {
    match compiler.args.first() {
        Some(next) if WRAPPERS.contains(&file_stem(&compiler.program).as_str()) => next,
        _ => &compiler.program,
    }
}

/// A program's file name without its directory and `.exe`, in lower case.
fn file_stem(program: &str) -> String {
    let name = program.rsplit(['/', '\\']).next().unwrap_or(program).to_ascii_lowercase();
    name.strip_suffix(".exe").map(String::from).unwrap_or(name)
}

/// `cl.exe` and `clang-cl` take MSVC's options.
fn is_msvc_compiler(program: &str) -> bool {
    let stem = file_stem(program);
    stem == "cl" || stem.starts_with("clang-cl")
}

/// `lib.exe` and `llvm-lib` take MSVC's archiver options.
fn is_msvc_archiver(program: &str) -> bool {
    matches!(file_stem(program).as_str(), "lib" | "llvm-lib")
}

const OPT_LEVEL: &str = "OPT_LEVEL";
const DEBUG: &str = "DEBUG";

/// The optimisation and debug information that cargo's profile asks for,
/// as build scripts read them from `OPT_LEVEL` and `DEBUG`. Proc macros and
/// their build scripts are built with the `build-override` profile, at
/// opt-level 0 without debug information unless the user asks for more:
/// the core is compiled in every clean build and runs for microseconds per
/// invocation, so its build time counts for more than its speed.
///
/// `-Oz` is passed to every GNU-style compiler: g++ 12 and clang 14, the
/// oldest the core supports, both have it. cl.exe has no level above `/O2`.
fn profile_flags(env: &dyn Fn(&str) -> Option<String>, msvc: bool) -> Vec<String> {
    let level = env(OPT_LEVEL).unwrap_or_default();
    let optimisation = match (msvc, level.as_str()) {
        (false, "1") => "-O1",
        (false, "2") => "-O2",
        (false, "3") => "-O3",
        (false, "s") => "-Os",
        (false, "z") => "-Oz",
        (false, _) => "-O0",
        (true, "1" | "s" | "z") => "/O1",
        (true, "2" | "3") => "/O2",
        (true, _) => "/Od",
    };
    let debug = env(DEBUG).is_some_and(|debug| debug == "true" || debug.parse::<u32>().is_ok_and(|level| level > 0));
    let mut flags = vec![optimisation.to_string()];
    if debug {
        flags.push(if msvc { "/Z7" } else { "-g" }.to_string());
    }
    flags
}

fn gnu_flags(platform: &Platform, env: &dyn Fn(&str) -> Option<String>, core_dir: &Path) -> Vec<String> {
    let mut flags = vec!["-std=c++20".to_string()];
    flags.extend(profile_flags(env, false));
    push_all(&mut flags, &["-DNDEBUG", "-fvisibility=hidden"]);
    // Windows code is position-independent whatever the flags: MinGW's g++
    // warns about the flag, and clang rejects it for MSVC's platform.
    if !matches!(platform.os, Os::WindowsGnu | Os::WindowsMsvc) {
        flags.push("-fPIC".into());
    }
    if platform.os == Os::Apple {
        // Names the machine, so that a compiler that builds for several
        // (a universal toolchain, or one under Rosetta) builds the host's.
        flags.push("-arch".to_string());
        flags.push(platform.arch.clone());
        if let Some(version) = env(DEPLOYMENT_TARGET).filter(|v| !v.trim().is_empty()) {
            flags.push(format!("-mmacosx-version-min={}", version.trim()));
        }
    }
    flags.push("-I".to_string());
    flags.push(core_dir.display().to_string());
    flags
}

fn push_all(flags: &mut Vec<String>, words: &[&str]) {
    for word in words {
        flags.push((*word).to_string());
    }
}

fn gnu_compile(source: &Path, object: &Path) -> Vec<String> {
    vec!["-c".into(), source.display().to_string(), "-o".into(), object.display().to_string()]
}

/// `/permissive-` and `/Zc:__cplusplus` hold cl.exe to the standard, and
/// `/MD` matches the C runtime that rustc links.
fn msvc_flags(env: &dyn Fn(&str) -> Option<String>, core_dir: &Path) -> Vec<String> {
    let mut flags = vec!["/nologo".to_string(), "/std:c++20".to_string()];
    flags.extend(profile_flags(env, true));
    push_all(&mut flags, &["/EHsc", "/MD", "/DNDEBUG", "/permissive-", "/Zc:__cplusplus"]);
    flags.push("/I".to_string());
    flags.push(core_dir.display().to_string());
    flags
}

fn msvc_compile(source: &Path, object: &Path) -> Vec<String> {
    vec!["/c".into(), source.display().to_string(), format!("/Fo{}", object.display())]
}

/// The C++ library a `-stdlib=` among the flags picks, the last one winning.
fn standard_library(flags: &[String]) -> Option<&'static str> {
    let mut runtime = None;
    for flag in flags {
        if let Some(library) = flag.strip_prefix("-stdlib=") {
            runtime = Some(if library == "libc++" { "c++" } else { "stdc++" });
        }
    }
    runtime
}

/// A part of the core: the folders below `core/kairo` whose sources include
/// headers that the other parts do not, and that cost more to compile than
/// the sources themselves, so that a part split between two units would be
/// compiled twice. A part is dealt whole to one unit.
pub struct Part {
    pub name: &'static str,
    pub folders: &'static [&'static str],
}

/// Every part of the core. The two are compiled as two units, whose costs
/// are measured in BENCHMARKS.md; `tests/build_plan.rs` checks that every
/// source of the core lies in a part.
pub const PARTS: [Part; 2] = [
    Part { name: "the description pipeline", folders: &["format_description"] },
    Part {
        name: "the entry, the literal macros and what they share",
        folders: &["base", "entry", "helpers", "literals"],
    },
];

/// The name of the part that holds `path`, a source below `dir`.
pub fn part_of(path: &Path, dir: &Path) -> Option<&'static str> {
    let folder = path.strip_prefix(dir).ok()?.iter().next()?;
    PARTS.iter().find(|part| part.folders.iter().any(|name| folder == *name)).map(|part| part.name)
}

/// The sources dealt into `count` groups of about equal size, a part of the
/// core at a time: the largest part first, each to the group that is
/// smallest so far. Within a group the sources keep their path order. A
/// source that no part holds, such as one of kairo-expand's own, is dealt
/// on its own.
pub fn group(sources: &[Source], dir: &Path, count: usize) -> Vec<Vec<PathBuf>> {
    let mut shares: Vec<Share> = Vec::new();
    for source in sources {
        let name = part_of(&source.path, dir).map_or_else(|| source.path.display().to_string(), String::from);
        let Some(share) = shares.iter_mut().find(|share| share.name == name) else {
            shares.push(Share { name, bytes: source.bytes, paths: vec![source.path.clone()] });
            continue;
        };
        share.bytes += source.bytes;
        share.paths.push(source.path.clone());
    }
    let mut groups: Vec<(u64, Vec<PathBuf>)> = vec![(0, Vec::new()); count.max(1)];
    while !shares.is_empty() {
        let share = shares.swap_remove(largest(&shares));
        let smallest = smallest(&groups);
        let group = &mut groups[smallest];
        group.0 += share.bytes;
        for path in share.paths {
            let at = group.1.partition_point(|other| *other < path);
            group.1.insert(at, path);
        }
    }
    let mut units = Vec::new();
    for (_, paths) in groups {
        if !paths.is_empty() {
            units.push(paths);
        }
    }
    units
}

/// The sources of one part of the core, or one source of none, and their
/// size.
struct Share {
    name: String,
    bytes: u64,
    paths: Vec<PathBuf>,
}

/// The index of the largest share; of equal ones, the first by name, so
/// that the units do not depend on the order the folder lists its files in.
fn largest(shares: &[Share]) -> usize {
    let mut best = 0;
    for (i, share) in shares.iter().enumerate() {
        if share.bytes > shares[best].bytes || (share.bytes == shares[best].bytes && share.name < shares[best].name) {
            best = i;
        }
    }
    best
}

/// The index of the first group with the fewest bytes.
fn smallest(groups: &[(u64, Vec<PathBuf>)]) -> usize {
    let mut best = 0;
    for (i, group) in groups.iter().enumerate() {
        if group.0 < groups[best].0 {
            best = i;
        }
    }
    best
}

/// A translation unit that includes `sources` by absolute path, with
/// forward slashes, which every compiler reads on every platform.
fn unity_text(sources: &[PathBuf]) -> String {
    let mut text = String::from("// Written by build.rs: one translation unit of the core.\n");
    for source in sources {
        text.push_str("#include \"");
        text.push_str(&source.display().to_string().replace('\\', "/"));
        text.push_str("\"\n");
    }
    text
}

fn missing_compiler(platform: &Platform, host: &str, compiler: &Tool) -> String {
    let found = match &compiler.from {
        Some(name) => format!("named by {name}"),
        None => "the default".to_string(),
    };
    format!(
        "kairo-macros needs a C++20 compiler for {host}, and `{}` ({found}) could not be run. Set {} (read in that \
         order, the first one set wins) to a compiler, with its wrapper and leading flags if any, or {}.",
        command_line(compiler),
        listed(&names("CXX", host)),
        platform.install_hint(),
    )
}

fn missing_archiver(platform: &Platform, host: &str, archiver: &Tool) -> String {
    let hint = match platform.os {
        Os::WindowsMsvc => "lib.exe comes with the Visual Studio Build Tools",
        Os::Apple => "ar comes with the Xcode command line tools",
        _ => "ar comes with binutils",
    };
    format!(
        "kairo-macros needs an archiver, and `{}` could not be run. Set {} (read in that order) to one; {hint}.",
        command_line(archiver),
        listed(&names("AR", host)),
    )
}

fn listed(names: &[String; 4]) -> String {
    format!("{}, {}, {} or {}", names[0], names[1], names[2], names[3])
}

fn command_line(tool: &Tool) -> String {
    let mut line = tool.program.clone();
    for arg in &tool.args {
        line.push(' ');
        line.push_str(arg);
    }
    line
}
