//! The build plan of the C++ core: the commands that compile it into a
//! static library and the lines that link it, worked out from the host
//! triple and the environment alone. It runs nothing and reads no
//! environment of its own, so that a table of cases can check it for every
//! platform on any machine. What only the host can tell (where Visual
//! Studio is, which SDK xcrun names) is searched for by the steps, as the
//! plan asks, and handed back to it.
//!
//! A proc macro runs inside the compiler, so the core is built for the host,
//! with the host's compiler, whatever the build's target. The variables are
//! read by the conventions Rust build scripts share (those of the `cc`
//! crate), the first one set winning:
//! `CXX_<host>`, `CXX_<host with underscores>`, `HOST_CXX`, `CXX`, then the
//! platform's default; the same for `CXXFLAGS`, `AR` and `CXXSTDLIB`.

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
#[cfg_attr(test, derive(Debug))]
pub struct Tool {
    pub program: String,
    pub args: Vec<String>,
    /// The variable the tool was named by; `None` for the default.
    pub from: Option<String>,
}

/// A source, with its size in bytes, by which the units are balanced.
pub struct Source {
    pub path: PathBuf,
    pub bytes: u64,
}

/// What a build script builds: the core, dealt into `UNIT_COUNT`
/// translation units a part at a time, and sources of its own, each
/// compiled as a unit by itself, into one library.
pub struct Layout {
    /// The folder that holds `kairo/`, which the core includes from.
    pub core_dir: PathBuf,
    pub core: Vec<Source>,
    /// Sources that were not written to share a translation unit.
    pub own: Vec<PathBuf>,
    /// Folders the sources include from, besides the core's.
    pub include_dirs: Vec<PathBuf>,
    /// Preprocessor names defined for every source.
    pub defines: Vec<&'static str>,
    /// The library's name, as `-l` takes it.
    pub library: &'static str,
    pub out_dir: PathBuf,
}

/// One translation unit and the arguments that compile it after the
/// compiler's own. A unit of the core is a file that includes a share of its
/// sources, written first; a source of the layout's own is compiled as it is.
pub struct Unit {
    pub path: PathBuf,
    /// The file's text, when it is to be written.
    pub text: Option<String>,
    pub object: PathBuf,
    pub args: Vec<String>,
}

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
    /// The variables the compiler and the archiver run with, set to a value
    /// or, with `None`, removed.
    pub command_env: Vec<(String, Option<String>)>,
    /// Where to look for Visual Studio's C++ tools, when a default tool may
    /// not be on `PATH`.
    #[cfg(any(test, windows))]
    pub visual_studio: Option<VisualStudioSearch>,
    /// `SDKROOT` names another platform's SDK: the macOS SDK that
    /// `xcrun --show-sdk-path --sdk macosx` names replaces it.
    #[cfg(any(test, target_os = "macos"))]
    pub wants_macos_sdk: bool,
    /// The error when the compiler cannot be started.
    pub missing_compiler: String,
    /// The error when the archiver cannot be started.
    pub missing_archiver: String,
}

/// The plan for building `layout` on `host`, with `env` as the environment.
pub fn plan(host: &str, env: &dyn Fn(&str) -> Option<String>, layout: &Layout) -> Plan {
    let platform = Platform::of(host);
    let compiler = wrapped(tool("CXX", host, env, platform.default_compiler()), env);
    let user_flags = match setting("CXXFLAGS", host, env) {
        Some((words, _)) => words,
        None => Vec::new(),
    };
    let archiver = tool("AR", host, env, platform.default_archiver());
    let msvc = is_msvc_compiler(compiler_name(&compiler));

    let mut flags = if msvc { msvc_flags(env) } else { gnu_flags(&platform, env) };
    push_include(&mut flags, &layout.core_dir, msvc);
    for dir in &layout.include_dirs {
        push_include(&mut flags, dir, msvc);
    }
    for name in &layout.defines {
        flags.push(format!("{}{name}", if msvc { "/D" } else { "-D" }));
    }
    for flag in &user_flags {
        flags.push(flag.clone());
    }
    let units = units(layout, &flags, msvc);
    let library = layout.out_dir.join(platform.library_file(layout.library));
    let archive_args = archive_args(&archiver, &library, &units);
    let runtime = match runtime_setting(host, env) {
        Some(named) if named.is_empty() => None,
        Some(named) => Some(named),
        None if msvc => None,
        None => standard_library(&compiler.args).or(standard_library(&user_flags)).or(platform.cxx_runtime()),
    };
    Plan {
        link_lines: link_lines(&layout.out_dir, layout.library, runtime.as_deref()),
        env_read: env_read(&platform, host),
        command_env: command_env(&platform),
        #[cfg(any(test, windows))]
        visual_studio: (platform.os == Os::WindowsMsvc && msvc && (compiler.from.is_none() || archiver.from.is_none()))
            .then(|| VisualStudioSearch::for_host(&platform, env)),
        #[cfg(any(test, target_os = "macos"))]
        wants_macos_sdk: platform.os == Os::Apple
            && env("SDKROOT").is_some_and(|sdk| names_another_platforms_sdk(&sdk)),
        missing_compiler: missing_compiler(&platform, host, &compiler),
        missing_archiver: missing_archiver(&platform, host, &archiver),
        compiler,
        units,
        archiver,
        archive_args,
        library,
    }
}

/// `-I` and `/I` are spelled apart from the folder, which may begin with
/// anything.
fn push_include(flags: &mut Vec<String>, dir: &Path, msvc: bool) {
    flags.push(if msvc { "/I" } else { "-I" }.to_string());
    flags.push(dir.display().to_string());
}

/// The core as `UNIT_COUNT` translation units, then each source of the
/// layout's own, each compiled with `flags`.
fn units(layout: &Layout, flags: &[String], msvc: bool) -> Vec<Unit> {
    let extension = if msvc { "obj" } else { "o" };
    let mut units = Vec::new();
    for group in group(&layout.core, &layout.core_dir.join("kairo"), UNIT_COUNT) {
        let path = layout.out_dir.join(format!("kairo_core_{}.cpp", units.len()));
        let object = path.with_extension(extension);
        units.push(Unit {
            args: compile_args(flags, &path, &object, msvc),
            text: Some(unity_text(&group)),
            path,
            object,
        });
    }
    for source in &layout.own {
        let object = layout.out_dir.join(format!("{}.{extension}", object_stem(source)));
        units.push(Unit { args: compile_args(flags, source, &object, msvc), text: None, path: source.clone(), object });
    }
    units
}

/// A source's folder and stem, `kairo-expand_cli` for `kairo-expand/cli.cpp`,
/// which keeps apart the objects of sources of one name in two folders.
fn object_stem(source: &Path) -> String {
    let folder = source.parent().unwrap_or(source);
    format!("{}_{}", stem(folder), stem(source))
}

fn stem(path: &Path) -> std::borrow::Cow<'_, str> {
    path.file_stem().unwrap_or_default().to_string_lossy()
}

fn compile_args(flags: &[String], source: &Path, object: &Path, msvc: bool) -> Vec<String> {
    let mut args = flags.to_vec();
    args.push(if msvc { "/c" } else { "-c" }.to_string());
    args.push(source.display().to_string());
    if msvc {
        args.push(format!("/Fo{}", object.display()));
    } else {
        args.push("-o".to_string());
        args.push(object.display().to_string());
    }
    args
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

fn link_lines(out_dir: &Path, library: &str, runtime: Option<&str>) -> Vec<String> {
    let mut lines = vec![
        format!("cargo:rustc-link-search=native={}", out_dir.display()),
        format!("cargo:rustc-link-lib=static={library}"),
    ];
    if let Some(runtime) = runtime {
        lines.push(format!("cargo:rustc-link-lib=dylib={runtime}"));
    }
    lines
}

fn env_read(platform: &Platform, host: &str) -> Vec<String> {
    let mut read = Vec::new();
    for var in ["CXX", "CXXFLAGS", "AR", "CXXSTDLIB"] {
        for name in names(var, host) {
            read.push(name);
        }
    }
    push_all(&mut read, &[OPT_LEVEL, DEBUG, RUSTC_WRAPPER]);
    if platform.os == Os::Apple {
        push_all(&mut read, &[DEPLOYMENT_TARGET, "SDKROOT"]);
        push_all(&mut read, &OTHER_DEPLOYMENT_TARGETS);
    }
    read
}

const DEPLOYMENT_TARGET: &str = "MACOSX_DEPLOYMENT_TARGET";

/// What clang reads to build for Apple's other platforms, which cargo run
/// from an iOS build in Xcode leaves set; a macOS host's build of the core
/// must not follow it.
const OTHER_DEPLOYMENT_TARGETS: [&str; 4] =
    ["IPHONEOS_DEPLOYMENT_TARGET", "TVOS_DEPLOYMENT_TARGET", "WATCHOS_DEPLOYMENT_TARGET", "XROS_DEPLOYMENT_TARGET"];

fn command_env(platform: &Platform) -> Vec<(String, Option<String>)> {
    let mut changes = Vec::new();
    if platform.os == Os::Apple {
        for var in OTHER_DEPLOYMENT_TARGETS {
            changes.push((var.to_string(), None));
        }
    }
    changes
}

/// Whether an `SDKROOT` is the SDK of a platform other than macOS:
/// `…/iPhoneOS17.2.sdk`, where the macOS one is `…/MacOSX14.2.sdk` or
/// `…/MacOSX.sdk`.
#[cfg(any(test, target_os = "macos"))]
fn names_another_platforms_sdk(sdkroot: &str) -> bool {
    let name = sdkroot.trim_end_matches('/').rsplit('/').next().unwrap_or_default().to_ascii_lowercase();
    name.strip_suffix(".sdk").is_some_and(|platform| !platform.starts_with("macosx"))
}

/// The macOS SDK that `xcrun` printed, `None` when it failed, in place of
/// another platform's `SDKROOT`: without one, clang finds the default SDK.
#[cfg(any(test, target_os = "macos"))]
pub fn use_macos_sdk(plan: &mut Plan, xcrun_output: Option<&str>) {
    let sdk = xcrun_output.map(str::trim).filter(|path| !path.is_empty()).map(String::from);
    plan.command_env.push(("SDKROOT".to_string(), sdk));
}

#[derive(Clone, Copy, PartialEq, Eq)]
enum Os {
    Linux,
    Android,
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
        } else if host.contains("-android") {
            Os::Android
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

    fn library_file(&self, name: &str) -> String {
        if self.os == Os::WindowsMsvc {
            format!("{name}.lib")
        } else {
            format!("lib{name}.a")
        }
    }

    /// The C++ runtime a GNU-style compiler links by default: libc++ where
    /// it is the system's own, the NDK's shared one on Android.
    fn cxx_runtime(&self) -> Option<String> {
        let name = match self.os {
            Os::Apple | Os::FreeBsd | Os::OpenBsd => "c++",
            Os::Android => "c++_shared",
            Os::WindowsMsvc => return None,
            Os::Linux | Os::WindowsGnu | Os::Other => "stdc++",
        };
        Some(name.to_string())
    }

    fn install_hint(&self) -> &'static str {
        match self.os {
            Os::Linux => "install g++ 11 or clang 13 or later, for example `apt-get install g++` on Debian or Ubuntu, `dnf install gcc-c++` on Fedora",
            Os::Android => "install clang, for example `pkg install clang` in Termux",
            Os::Apple => "install the Xcode command line tools (`xcode-select --install`), which provide clang++ as c++",
            Os::FreeBsd | Os::OpenBsd => {
                "use the base system's clang (c++), or install one: `pkg install llvm` on FreeBSD, `pkg_add llvm` on OpenBSD"
            }
            Os::WindowsMsvc => {
                "install the Visual Studio Build Tools with the C++ workload (\"Desktop development with C++\"), \
                 which build.rs finds through vswhere.exe; or put cl.exe and lib.exe on PATH, as a Developer Command \
                 Prompt does"
            }
            Os::WindowsGnu => "install MinGW-w64's g++, for example `pacman -S mingw-w64-x86_64-gcc` in MSYS2",
            Os::Other => "install g++ 11 or clang 13 or later",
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

/// The C++ runtime that the first of `CXXSTDLIB`'s names that is set asks
/// for; empty, which links none, when it is blank.
fn runtime_setting(host: &str, env: &dyn Fn(&str) -> Option<String>) -> Option<String> {
    for name in names("CXXSTDLIB", host) {
        if let Some(value) = env(&name) {
            return Some(value.trim().to_string());
        }
    }
    None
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

const RUSTC_WRAPPER: &str = "RUSTC_WRAPPER";

/// The compiler, run through sccache when cargo runs rustc through it and
/// the compiler names no wrapper of its own: a user who caches Rust with
/// sccache caches the core as well.
fn wrapped(compiler: Tool, env: &dyn Fn(&str) -> Option<String>) -> Tool {
    let Some(wrapper) = env(RUSTC_WRAPPER) else { return compiler };
    let wrapper = wrapper.trim();
    if file_stem(wrapper) != "sccache" || is_wrapper(&compiler.program) {
        return compiler;
    }
    let mut compiler = compiler;
    let mut args = vec![compiler.program];
    args.append(&mut compiler.args);
    Tool { program: wrapper.to_string(), args, from: compiler.from }
}

fn is_wrapper(program: &str) -> bool {
    WRAPPERS.contains(&file_stem(program).as_str())
}

/// The compiler a tool runs: the word after a known wrapper.
fn compiler_name(compiler: &Tool) -> &str {
    match compiler.args.first() {
        Some(next) if is_wrapper(&compiler.program) => next,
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
/// `z` is `-Os`: g++ has `-Oz` only from version 12 on, and g++ 11 is in
/// wide use. cl.exe has no level above `/O2`.
fn profile_flags(env: &dyn Fn(&str) -> Option<String>, msvc: bool) -> Vec<String> {
    let level = env(OPT_LEVEL).unwrap_or_default();
    let optimisation = match (msvc, level.as_str()) {
        (false, "1") => "-O1",
        (false, "2") => "-O2",
        (false, "3") => "-O3",
        (false, "s" | "z") => "-Os",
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

fn gnu_flags(platform: &Platform, env: &dyn Fn(&str) -> Option<String>) -> Vec<String> {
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
    flags
}

fn push_all(flags: &mut Vec<String>, words: &[&str]) {
    for word in words {
        flags.push((*word).to_string());
    }
}

/// `/permissive-` and `/Zc:__cplusplus` hold cl.exe to the standard, and
/// the C runtime is the one rustc links: static (`/MT`) when the host's
/// target features hold `crt-static`, the DLL (`/MD`) otherwise.
fn msvc_flags(env: &dyn Fn(&str) -> Option<String>) -> Vec<String> {
    let mut flags = vec!["/nologo".to_string(), "/std:c++20".to_string()];
    flags.extend(profile_flags(env, true));
    let mut runtime = "/MD";
    for feature in env("CARGO_CFG_TARGET_FEATURE").unwrap_or_default().split(',') {
        if feature == "crt-static" {
            runtime = "/MT";
        }
    }
    push_all(&mut flags, &["/EHsc", runtime, "/DNDEBUG", "/permissive-", "/Zc:__cplusplus"]);
    flags
}

/// The C++ library a `-stdlib=` among the flags picks, the last one winning.
fn standard_library(flags: &[String]) -> Option<String> {
    let mut runtime = None;
    for flag in flags {
        if let Some(library) = flag.strip_prefix("-stdlib=") {
            runtime = Some(if library == "libc++" { "c++" } else { "stdc++" }.to_string());
        }
    }
    runtime
}

/// Where Visual Studio's installer keeps `vswhere.exe`, and what to ask it:
/// the newest installation, of any product (the Build Tools too), that has
/// the C++ tools for the host's machine.
#[cfg(any(test, windows))]
pub struct VisualStudioSearch {
    pub vswhere: String,
    pub args: Vec<String>,
    /// The machine as Visual Studio names it: `x64`, `arm64` or `x86`.
    pub arch: &'static str,
}

#[cfg(any(test, windows))]
impl VisualStudioSearch {
    fn for_host(platform: &Platform, env: &dyn Fn(&str) -> Option<String>) -> VisualStudioSearch {
        let arch = match platform.arch.as_str() {
            "aarch64" | "arm64ec" => "arm64",
            "i586" | "i686" => "x86",
            _ => "x64",
        };
        let component = if arch == "arm64" { "ARM64" } else { "x86.x64" };
        let program_files = env("ProgramFiles(x86)").unwrap_or_else(|| "C:\\Program Files (x86)".to_string());
        let args = [
            "-latest",
            "-products",
            "*",
            "-requires",
            &format!("Microsoft.VisualStudio.Component.VC.Tools.{component}"),
            "-property",
            "installationPath",
            "-utf8",
        ];
        VisualStudioSearch {
            vswhere: format!("{program_files}\\Microsoft Visual Studio\\Installer\\vswhere.exe"),
            args: args.iter().map(|arg| (*arg).to_string()).collect(),
            arch,
        }
    }
}

/// The installation's folder that vswhere printed, if any.
#[cfg(any(test, windows))]
pub fn installation(vswhere_output: &str) -> Option<String> {
    vswhere_output.lines().map(str::trim).find(|line| !line.is_empty()).map(String::from)
}

/// The file that names the installation's default version of the C++ tools.
#[cfg(any(test, windows))]
pub fn tools_version_file(installation: &str) -> String {
    format!("{installation}\\VC\\Auxiliary\\Build\\Microsoft.VCToolsVersion.default.txt")
}

/// The folder of `cl.exe` and `lib.exe` that build for `arch` on `arch`,
/// from the version that the version file holds.
#[cfg(any(test, windows))]
pub fn tools_folder(installation: &str, version_file: &str, arch: &str) -> Option<String> {
    let version = version_file.trim();
    let host = if arch == "x86" { "Hostx86" } else { &format!("Host{arch}") };
    (!version.is_empty()).then(|| format!("{installation}\\VC\\Tools\\MSVC\\{version}\\bin\\{host}\\{arch}"))
}

/// The command line, after `cmd.exe`, that runs the installation's vcvars
/// script for `arch` and prints the environment it leaves.
#[cfg(any(test, windows))]
pub fn vcvars_command(installation: &str, arch: &str) -> String {
    format!("/d /s /c \"\"{installation}\\VC\\Auxiliary\\Build\\vcvarsall.bat\" {arch} >nul && set\"")
}

/// The variables of the environment that vcvars printed, one `NAME=value`
/// a line, that the tools need: the headers, the libraries and the path of
/// the tools' DLLs. `None` unless it set the headers' path.
#[cfg(any(test, windows))]
pub fn vcvars_environment(set_output: &str) -> Option<Vec<(String, String)>> {
    let mut found = Vec::new();
    for line in set_output.lines() {
        let Some((name, value)) = line.trim_end_matches('\r').split_once('=') else { continue };
        let name = name.to_ascii_uppercase();
        if ["INCLUDE", "LIB", "PATH"].contains(&name.as_str()) && !found.iter().any(|(known, _)| *known == name) {
            found.push((name, value.to_string()));
        }
    }
    found.iter().any(|(name, value)| name == "INCLUDE" && !value.is_empty()).then_some(found)
}

/// Runs the default tools from Visual Studio's `tools` folder, and both
/// tools in the environment that its vcvars script sets.
#[cfg(any(test, windows))]
pub fn use_visual_studio(plan: &mut Plan, tools: &str, environment: Vec<(String, String)>) {
    for (tool, program) in [(&mut plan.compiler, "cl.exe"), (&mut plan.archiver, "lib.exe")] {
        if tool.from.is_none() && tool.args.is_empty() {
            tool.program = format!("{tools}\\{program}");
        } else if tool.from.is_none() && tool.args.first().is_some_and(|first| first == program) {
            // The compiler behind sccache, which cargo's wrapper put first.
            tool.args[0] = format!("{tools}\\{program}");
        }
    }
    for (name, value) in environment {
        plan.command_env.push((name, Some(value)));
    }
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
/// source that no part holds is dealt on its own.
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
    format!(
        "kairo-macros needs a C++20 compiler for {host}, and {} Set {} (read in that order, the first one set wins) \
         to a compiler, with its wrapper and leading flags if any, or {}.",
        not_run(compiler),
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
        "kairo-macros needs an archiver, and {} Set {} (read in that order) to one; {hint}.",
        not_run(archiver),
        listed(&names("AR", host)),
    )
}

/// Says that `tool` could not be run, and, when its variable held several
/// words, which of them was the program: a path with a space in it is
/// split there.
fn not_run(tool: &Tool) -> String {
    let mut line = tool.program.clone();
    for arg in &tool.args {
        line.push(' ');
        line.push_str(arg);
    }
    match &tool.from {
        None => format!("`{line}` (the default) could not be run."),
        Some(name) if tool.args.is_empty() => format!("`{line}` (named by {name}) could not be run."),
        Some(name) => format!(
            "`{line}` (named by {name}) could not be run: the value is split on whitespace, and its first word, \
             `{}`, is the program that runs. Name a program whose path holds a space by putting its folder on PATH.",
            tool.program
        ),
    }
}

fn listed(names: &[String; 4]) -> String {
    format!("{}, {}, {} or {}", names[0], names[1], names[2], names[3])
}
