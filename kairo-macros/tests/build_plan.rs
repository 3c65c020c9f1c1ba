//! The build script's plan and job limit, checked without compiling
//! anything: the commands for each platform and environment, and the
//! jobserver's tokens.

// build.rs uses parts of these modules that the tests leave alone.
#[allow(dead_code)]
#[path = "../build_script/jobserver.rs"]
mod jobserver;
#[allow(dead_code)]
#[path = "../build_script/plan.rs"]
mod plan;

use std::path::{Path, PathBuf};

use plan::{Plan, Source};

const LINUX: &str = "x86_64-unknown-linux-gnu";
const MAC_ARM: &str = "aarch64-apple-darwin";
const MAC_INTEL: &str = "x86_64-apple-darwin";
const MSVC: &str = "x86_64-pc-windows-msvc";
const MINGW: &str = "x86_64-pc-windows-gnu";
const FREEBSD: &str = "x86_64-unknown-freebsd";
const OPENBSD: &str = "x86_64-unknown-openbsd";

/// Environment variables, as name and value.
type Vars = &'static [(&'static str, &'static str)];

const CORE: &str = "/src/core";
const OUT: &str = "/out";

fn sources() -> Vec<Source> {
    ["kairo/date.cpp", "kairo/format_description/lexer.cpp", "kairo/time.cpp"]
        .iter()
        .zip([300, 500, 200])
        .map(|(path, bytes)| Source { path: Path::new(CORE).join(path), bytes })
        .collect()
}

fn plan_for(host: &str, vars: &[(&str, &str)]) -> Plan {
    let env = |name: &str| vars.iter().find(|(var, _)| *var == name).map(|(_, value)| value.to_string());
    plan::plan(host, &env, Path::new(CORE), Path::new(OUT), &sources())
}

fn out(name: &str) -> String {
    Path::new(OUT).join(name).display().to_string()
}

fn words(list: &[&str]) -> Vec<String> {
    list.iter().map(|w| w.to_string()).collect()
}

#[test]
fn the_compiler_comes_from_the_first_variable_set_and_its_first_word_runs() {
    let cases: &[(&str, Vars, &str, &[&str])] = &[
        (LINUX, &[], "c++", &[]),
        (MAC_ARM, &[], "c++", &[]),
        (FREEBSD, &[], "c++", &[]),
        (MSVC, &[], "cl.exe", &[]),
        (LINUX, &[("CXX", "g++")], "g++", &[]),
        (LINUX, &[("CXX", "/opt/gcc-13/bin/g++")], "/opt/gcc-13/bin/g++", &[]),
        // A wrapper runs the compiler named after it; the compiler's own
        // leading flags follow, before ours.
        (LINUX, &[("CXX", "ccache g++")], "ccache", &["g++"]),
        (LINUX, &[("CXX", "sccache clang++")], "sccache", &["clang++"]),
        (LINUX, &[("CXX", "distcc g++ -m64")], "distcc", &["g++", "-m64"]),
        (LINUX, &[("CXX", "  clang++ \t--gcc-toolchain=/opt/gcc  ")], "clang++", &["--gcc-toolchain=/opt/gcc"]),
        (MSVC, &[("CXX", "sccache cl.exe")], "sccache", &["cl.exe"]),
        // Precedence: the triple, the triple with underscores, HOST_, plain.
        (
            LINUX,
            &[
                ("CXX_x86_64-unknown-linux-gnu", "g++-13"),
                ("CXX_x86_64_unknown_linux_gnu", "g++-12"),
                ("HOST_CXX", "clang++"),
                ("CXX", "g++"),
            ],
            "g++-13",
            &[],
        ),
        (LINUX, &[("CXX_x86_64_unknown_linux_gnu", "g++-12"), ("HOST_CXX", "clang++"), ("CXX", "g++")], "g++-12", &[]),
        (LINUX, &[("HOST_CXX", "clang++"), ("CXX", "no-such-c++")], "clang++", &[]),
        (MAC_ARM, &[("CXX_aarch64-apple-darwin", "clang++-17"), ("CXX", "c++")], "clang++-17", &[]),
        // A blank value counts as unset.
        (LINUX, &[("HOST_CXX", " "), ("CXX", "g++")], "g++", &[]),
        (LINUX, &[("CXX", "")], "c++", &[]),
        // A cross build sets the target's compiler; the host build ignores it.
        (LINUX, &[("CXX_aarch64-unknown-linux-gnu", "aarch64-linux-gnu-g++")], "c++", &[]),
    ];
    for (host, vars, program, args) in cases {
        let plan = plan_for(host, vars);
        assert_eq!(
            (plan.compiler.program.as_str(), plan.compiler.args.clone()),
            (*program, words(args)),
            "{host} {vars:?}"
        );
    }
}

/// `UNIT` and `OBJECT` stand for the first unit's file and object, `CORE`
/// for the core's folder.
fn expand(args: &[&str], object: &str) -> Vec<String> {
    args.iter()
        .map(|arg| arg.replace("UNIT", &out("kairo_core_0.cpp")).replace("OBJECT", &out(object)).replace("CORE", CORE))
        .collect()
}

#[test]
fn each_platform_compiles_a_unit_with_its_own_flags_and_the_users_last() {
    let gnu = ["-std=c++20", "-O0", "-DNDEBUG", "-fvisibility=hidden", "-fPIC"];
    let msvc =
        ["/nologo", "/std:c++20", "/Od", "/EHsc", "/MD", "/DNDEBUG", "/permissive-", "/Zc:__cplusplus", "/I", "CORE"];
    fn cat<'a>(parts: &[&[&'a str]]) -> Vec<&'a str> {
        parts.concat()
    }
    let cases: Vec<(&str, Vars, &str, Vec<&str>)> = vec![
        (LINUX, &[], "kairo_core_0.o", cat(&[&gnu, &["-I", "CORE", "-c", "UNIT", "-o", "OBJECT"]])),
        (
            LINUX,
            &[("CXX", "clang++"), ("CXXFLAGS", "-stdlib=libc++ -Wall")],
            "kairo_core_0.o",
            cat(&[&gnu, &["-I", "CORE", "-stdlib=libc++", "-Wall", "-c", "UNIT", "-o", "OBJECT"]]),
        ),
        (FREEBSD, &[], "kairo_core_0.o", cat(&[&gnu, &["-I", "CORE", "-c", "UNIT", "-o", "OBJECT"]])),
        (MINGW, &[], "kairo_core_0.o", cat(&[&gnu[..4], &["-I", "CORE", "-c", "UNIT", "-o", "OBJECT"]])),
        (
            MAC_ARM,
            &[("MACOSX_DEPLOYMENT_TARGET", "11.0")],
            "kairo_core_0.o",
            cat(&[&gnu, &["-arch", "arm64", "-mmacosx-version-min=11.0", "-I", "CORE", "-c", "UNIT", "-o", "OBJECT"]]),
        ),
        (
            MAC_INTEL,
            &[],
            "kairo_core_0.o",
            cat(&[&gnu, &["-arch", "x86_64", "-I", "CORE", "-c", "UNIT", "-o", "OBJECT"]]),
        ),
        (MSVC, &[], "kairo_core_0.obj", cat(&[&msvc, &["/c", "UNIT", "/FoOBJECT"]])),
        (
            MSVC,
            &[("CXX", "clang-cl"), ("CXXFLAGS", "/W4")],
            "kairo_core_0.obj",
            cat(&[&msvc, &["/W4", "/c", "UNIT", "/FoOBJECT"]]),
        ),
        (
            MSVC,
            &[("CXX", "sccache C:\\LLVM\\bin\\clang-cl.exe")],
            "kairo_core_0.obj",
            cat(&[&msvc, &["/c", "UNIT", "/FoOBJECT"]]),
        ),
        // clang++ on Windows takes GNU options, whatever the platform.
        (
            MSVC,
            &[("CXX", "clang++")],
            "kairo_core_0.o",
            cat(&[&gnu[..4], &["-I", "CORE", "-c", "UNIT", "-o", "OBJECT"]]),
        ),
    ];
    for (host, vars, object, args) in &cases {
        let plan = plan_for(host, vars);
        let unit = &plan.units[0];
        assert_eq!(unit.args, expand(args, object), "{host} {vars:?}");
        assert_eq!(unit.object.display().to_string(), out(object), "{host} {vars:?}");
    }
}

#[test]
fn the_profiles_opt_level_and_debug_choose_the_optimisation_and_the_debug_information() {
    // (OPT_LEVEL, DEBUG, then the flags between the language standard and
    // the next of ours: GNU-style, MSVC-style). Cargo's default for proc
    // macros is the first row.
    let cases: &[(&str, &str, &[&str], &[&str])] = &[
        ("0", "false", &["-O0"], &["/Od"]),
        ("1", "false", &["-O1"], &["/O1"]),
        ("2", "false", &["-O2"], &["/O2"]),
        ("3", "false", &["-O3"], &["/O2"]),
        ("s", "false", &["-Os"], &["/O1"]),
        ("z", "false", &["-Oz"], &["/O1"]),
        ("0", "true", &["-O0", "-g"], &["/Od", "/Z7"]),
        ("3", "true", &["-O3", "-g"], &["/O2", "/Z7"]),
        ("s", "2", &["-Os", "-g"], &["/O1", "/Z7"]),
        ("2", "1", &["-O2", "-g"], &["/O2", "/Z7"]),
        ("2", "0", &["-O2"], &["/O2"]),
        ("", "", &["-O0"], &["/Od"]),
    ];
    let compilers: &[(&str, &str, bool)] = &[
        (LINUX, "c++", false),
        (LINUX, "clang++", false),
        (MAC_ARM, "c++", false),
        (MINGW, "g++", false),
        (MSVC, "cl.exe", true),
        (MSVC, "sccache clang-cl", true),
        (MSVC, "clang++", false),
    ];
    for (level, debug, gnu, msvc) in cases {
        for (host, compiler, msvc_style) in compilers {
            let vars = [("CXX", *compiler), ("OPT_LEVEL", *level), ("DEBUG", *debug)];
            let args = &plan_for(host, &vars).units[0].args;
            let (standard, next) = if *msvc_style { ("/std:c++20", "/EHsc") } else { ("-std=c++20", "-DNDEBUG") };
            let after_standard = args.iter().position(|arg| arg == standard).expect("the standard") + 1;
            let profile = &args[after_standard..args.iter().position(|arg| arg == next).expect(next)];
            let expected = if *msvc_style { msvc } else { gnu };
            assert_eq!(profile, words(expected), "{host} {vars:?}");
        }
    }
}

#[test]
fn the_users_flags_come_from_the_first_variable_set() {
    let cases: &[(&str, Vars, &[&str])] = &[
        (LINUX, &[], &[]),
        (LINUX, &[("CXXFLAGS", "-march=native  -DX=1")], &["-march=native", "-DX=1"]),
        (LINUX, &[("HOST_CXXFLAGS", "-DHOST"), ("CXXFLAGS", "-DPLAIN")], &["-DHOST"]),
        (
            LINUX,
            &[("CXXFLAGS_x86_64_unknown_linux_gnu", "-DUNDERSCORES"), ("HOST_CXXFLAGS", "-DHOST")],
            &["-DUNDERSCORES"],
        ),
        (
            LINUX,
            &[
                ("CXXFLAGS_x86_64-unknown-linux-gnu", "-DTRIPLE"),
                ("CXXFLAGS_x86_64_unknown_linux_gnu", "-DUNDERSCORES"),
            ],
            &["-DTRIPLE"],
        ),
        (LINUX, &[("CXXFLAGS_aarch64-unknown-linux-gnu", "-DTARGET")], &[]),
        (MSVC, &[("CXXFLAGS_x86_64-pc-windows-msvc", "/W4 /DX")], &["/W4", "/DX"]),
    ];
    for (host, vars, user) in cases {
        // Between our flags and the source's: `-c UNIT -o OBJECT`, `/c UNIT /FoOBJECT`.
        let compile = if *host == MSVC { 3 } else { 4 };
        let args = &plan_for(host, vars).units[0].args;
        let ours = plan_for(host, &[]).units[0].args.len() - compile;
        assert_eq!(args[..ours], plan_for(host, &[]).units[0].args[..ours], "{host} {vars:?}");
        assert_eq!(args[ours..args.len() - compile], words(user), "{host} {vars:?}");
    }
}

#[test]
fn the_archiver_comes_from_the_first_variable_set_and_takes_its_own_options() {
    // The options before the objects: `ar`'s, or `lib.exe`'s.
    let (gnu, msvc) = (false, true);
    let cases: &[(&str, Vars, &str, &[&str], bool)] = &[
        (LINUX, &[], "ar", &[], gnu),
        (MAC_ARM, &[], "ar", &[], gnu),
        (MINGW, &[], "ar", &[], gnu),
        (MSVC, &[], "lib.exe", &[], msvc),
        (MSVC, &[("AR", "llvm-lib")], "llvm-lib", &[], msvc),
        (LINUX, &[("AR", "llvm-ar-14")], "llvm-ar-14", &[], gnu),
        (LINUX, &[("AR", "zig ar")], "zig", &["ar"], gnu),
        (
            LINUX,
            &[("AR_x86_64-unknown-linux-gnu", "gcc-ar"), ("AR_x86_64_unknown_linux_gnu", "x"), ("AR", "y")],
            "gcc-ar",
            &[],
            gnu,
        ),
        (LINUX, &[("AR_x86_64_unknown_linux_gnu", "gcc-ar"), ("HOST_AR", "x"), ("AR", "y")], "gcc-ar", &[], gnu),
        (LINUX, &[("HOST_AR", "gcc-ar"), ("AR", "y")], "gcc-ar", &[], gnu),
    ];
    for (host, vars, program, leading, lib_style) in cases {
        let plan = plan_for(host, vars);
        let mut args = if *lib_style {
            vec!["/NOLOGO".to_string(), format!("/OUT:{}", out("kairo_core.lib"))]
        } else {
            vec!["crs".to_string(), out("libkairo_core.a")]
        };
        args.extend(plan.units.iter().map(|unit| unit.object.display().to_string()));
        assert_eq!(
            (plan.archiver.program.as_str(), plan.archiver.args.clone(), plan.archive_args.clone()),
            (*program, words(leading), args),
            "{host} {vars:?}"
        );
    }
}

#[test]
fn the_link_lines_name_the_library_and_the_cxx_runtime_the_compiler_uses() {
    let cases: &[(&str, Vars, Option<&str>)] = &[
        (LINUX, &[], Some("stdc++")),
        (MINGW, &[], Some("stdc++")),
        (MAC_ARM, &[], Some("c++")),
        (FREEBSD, &[], Some("c++")),
        (OPENBSD, &[], Some("c++")),
        (MSVC, &[], None),
        (MSVC, &[("CXX", "clang-cl")], None),
        (LINUX, &[("CXX", "clang++"), ("CXXFLAGS", "-stdlib=libc++")], Some("c++")),
        (LINUX, &[("CXX", "clang++ -stdlib=libc++")], Some("c++")),
        (LINUX, &[("CXXFLAGS", "-stdlib=libc++ -stdlib=libstdc++")], Some("stdc++")),
        (FREEBSD, &[("CXX", "clang++"), ("CXXFLAGS", "-stdlib=libstdc++")], Some("stdc++")),
    ];
    for (host, vars, runtime) in cases {
        let mut expected =
            vec![format!("cargo:rustc-link-search=native={OUT}"), "cargo:rustc-link-lib=static=kairo_core".to_string()];
        expected.extend(runtime.map(|name| format!("cargo:rustc-link-lib=dylib={name}")));
        assert_eq!(plan_for(host, vars).link_lines, expected, "{host} {vars:?}");
    }
}

#[test]
fn every_variable_the_plan_depends_on_triggers_a_rerun() {
    let chain = |var: &str, host: &str| {
        [format!("{var}_{host}"), format!("{var}_{}", host.replace('-', "_")), format!("HOST_{var}"), var.to_string()]
    };
    for host in [LINUX, MAC_ARM, MSVC, FREEBSD] {
        let mut expected: Vec<String> = ["CXX", "CXXFLAGS", "AR"].iter().flat_map(|var| chain(var, host)).collect();
        expected.extend(words(&["OPT_LEVEL", "DEBUG"]));
        if host.contains("apple") {
            expected.push("MACOSX_DEPLOYMENT_TARGET".to_string());
        }
        assert_eq!(plan_for(host, &[]).env_read, expected, "{host}");
    }
}

#[test]
fn a_missing_compiler_names_the_variables_read_and_what_to_install_there() {
    let cases: &[(&str, Vars, &str, &str)] = &[
        (LINUX, &[("CXX", "ccache g++-99")], "`ccache g++-99` (named by CXX)", "apt-get install g++"),
        (LINUX, &[], "`c++` (the default)", "apt-get install g++"),
        (MAC_ARM, &[("HOST_CXX", "clang++")], "`clang++` (named by HOST_CXX)", "xcode-select --install"),
        (MSVC, &[], "`cl.exe` (the default)", "Visual Studio Build Tools"),
        (MINGW, &[], "`c++` (the default)", "MinGW-w64"),
        (FREEBSD, &[], "`c++` (the default)", "pkg install"),
    ];
    for (host, vars, command, hint) in cases {
        let message = plan_for(host, vars).missing_compiler;
        let host_underscores = host.replace('-', "_");
        let variables = format!("CXX_{host}, CXX_{host_underscores}, HOST_CXX or CXX (read in that order");
        for part in [*command, &variables, *hint] {
            assert!(message.contains(part), "{host} {vars:?}: {message:?} lacks {part:?}");
        }
    }
}

#[test]
fn the_sources_are_dealt_into_units_of_about_equal_size() {
    let cases: &[(&[u64], usize)] = &[
        (&[100], 2),
        (&[50, 30, 20, 10, 10], 2),
        (&[1, 1, 1], 4),
        (&[900, 10, 10, 10], 2),
        (&[5, 4, 3, 3, 3, 2, 2], 3),
    ];
    for (sizes, count) in cases {
        let sources: Vec<Source> = sizes
            .iter()
            .enumerate()
            .map(|(i, &bytes)| Source { path: PathBuf::from(format!("/core/kairo/{i:02}/a.cpp")), bytes })
            .collect();
        let groups = plan::group(&sources, Path::new("/core/kairo"), *count);
        let size_of = |path: &PathBuf| sources.iter().find(|s| &s.path == path).map(|s| s.bytes).unwrap();
        let mut all: Vec<&PathBuf> = groups.iter().flatten().collect();
        all.sort();
        assert_eq!(all, sources.iter().map(|s| &s.path).collect::<Vec<_>>(), "{sizes:?}: each source once");
        assert_eq!(groups.len(), (*count).min(sizes.len()), "{sizes:?}: no empty unit");
        // Dealing the largest first keeps every unit within one source of
        // the smallest, when each source is a part of its own.
        let totals: Vec<u64> = groups.iter().map(|g| g.iter().map(size_of).sum()).collect();
        let (smallest, largest) = (totals.iter().min().unwrap(), totals.iter().max().unwrap());
        let largest_source = sizes.iter().max().unwrap();
        assert!(largest - smallest <= *largest_source, "{sizes:?} into {count}: {totals:?}");
        assert!(groups.iter().all(|g| g.windows(2).all(|w| w[0] < w[1])), "{sizes:?}: path order in a unit");
    }
}

#[test]
fn a_part_of_the_core_stays_in_one_unit_and_is_dealt_by_its_whole_size() {
    // Dealt source by source, both parts would be split; a source that no
    // part holds is dealt on its own.
    let sources: Vec<Source> = [
        ("base/token.cpp", 40),
        ("entry/ffi.cpp", 50),
        ("format_description/ast.cpp", 60),
        ("format_description/driver.cpp", 20),
        ("format_description/public/item.cpp", 30),
        ("helpers/read.cpp", 10),
        ("literals/date.cpp", 30),
        ("unnamed/extra.cpp", 5),
    ]
    .iter()
    .map(|(path, bytes)| Source { path: Path::new("/core/kairo").join(path), bytes: *bytes })
    .collect();
    let names = |group: &Vec<PathBuf>| -> Vec<String> {
        group.iter().map(|path| path.strip_prefix("/core/kairo").unwrap().display().to_string()).collect()
    };
    let literals = ["base/token.cpp", "entry/ffi.cpp", "helpers/read.cpp", "literals/date.cpp"];
    let description =
        ["format_description/ast.cpp", "format_description/driver.cpp", "format_description/public/item.cpp"];
    let cases: [(usize, Vec<Vec<&str>>); 3] = [
        (1, vec![[&literals[..2], &description[..], &literals[2..], &["unnamed/extra.cpp"]].concat()]),
        (2, vec![literals.to_vec(), [&description[..], &["unnamed/extra.cpp"]].concat()]),
        (4, vec![literals.to_vec(), description.to_vec(), vec!["unnamed/extra.cpp"]]),
    ];
    for (count, expected) in cases {
        let groups: Vec<Vec<String>> =
            plan::group(&sources, Path::new("/core/kairo"), count).iter().map(names).collect();
        assert_eq!(groups, expected, "into {count}");
    }
}

#[test]
fn every_source_of_the_core_lies_in_a_named_part_and_every_part_names_folders_that_exist() {
    fn sources_below(dir: &Path, found: &mut Vec<PathBuf>) {
        for entry in std::fs::read_dir(dir).unwrap() {
            let path = entry.unwrap().path();
            if path.is_dir() {
                sources_below(&path, found);
            } else if path.extension().is_some_and(|e| e == "cpp") {
                found.push(path);
            }
        }
    }
    let dir = Path::new(env!("CARGO_MANIFEST_DIR")).join("core/kairo");
    let mut found = Vec::new();
    sources_below(&dir, &mut found);
    assert!(!found.is_empty());
    for path in &found {
        assert!(plan::part_of(path, &dir).is_some(), "{} lies in no part of plan::PARTS", path.display());
    }
    for part in &plan::PARTS {
        for folder in part.folders {
            assert!(dir.join(folder).is_dir(), "{}: no folder {folder}", part.name);
        }
    }
}

#[test]
fn the_units_include_every_source_by_absolute_path_with_forward_slashes() {
    let mut included: Vec<String> = plan_for(LINUX, &[])
        .units
        .iter()
        .flat_map(|unit| unit.text.lines().filter_map(|line| line.strip_prefix("#include ")).map(String::from))
        .collect();
    included.sort();
    let expected: Vec<String> = sources().iter().map(|s| format!("\"{}\"", s.path.display())).collect();
    assert_eq!(included, expected);

    let windows = [Source { path: PathBuf::from("C:\\work\\core\\kairo\\date.cpp"), bytes: 1 }];
    let plan = plan::plan(MSVC, &|_| None, Path::new("C:\\work\\core"), Path::new(OUT), &windows);
    assert!(
        plan.units[0].text.lines().any(|line| line == "#include \"C:/work/core/kairo/date.cpp\""),
        "{}",
        plan.units[0].text
    );
}

#[test]
fn cargos_makeflags_name_the_jobserver() {
    use jobserver::Auth;
    let cases = [
        ("-j --jobserver-fds=6,7 --jobserver-auth=6,7", Some(Auth::Fds(6, 7))),
        ("--jobserver-auth=3,4", Some(Auth::Fds(3, 4))),
        ("-j4 --jobserver-auth=fifo:/tmp/GMfifo123", Some(Auth::Fifo("/tmp/GMfifo123".to_string()))),
        ("--jobserver-auth=3,4 --jobserver-auth=fifo:/tmp/j", Some(Auth::Fifo("/tmp/j".to_string()))),
        ("-j4", None),
        ("", None),
        ("--jobserver-auth=3", None),
        ("--jobserver-auth=a,b", None),
        // Windows: a semaphore, which the script leaves to NUM_JOBS.
        ("--jobserver-auth=cargo-jobserver-1234", None),
    ];
    for (flags, expected) in cases {
        assert_eq!(jobserver::auth(flags), expected, "{flags:?}");
    }
}

#[cfg(unix)]
mod jobs {
    use super::jobserver::{self, Auth, Jobserver};
    use std::io::{Read, Write};
    use std::os::fd::AsRawFd;
    use std::sync::atomic::{AtomicUsize, Ordering};
    use std::time::{Duration, Instant};

    /// Runs `tasks` tasks that each wait, up to a second, until `expected`
    /// run at once; returns how many ran at once at most, and the results.
    fn run(tasks: usize, limit: usize, jobserver: Option<&'static Jobserver>, expected: usize) -> (usize, Vec<usize>) {
        let running = AtomicUsize::new(0);
        let peak = AtomicUsize::new(0);
        let results = jobserver::run_all((0..tasks).collect(), limit, jobserver, |task| {
            let now = running.fetch_add(1, Ordering::SeqCst) + 1;
            peak.fetch_max(now, Ordering::SeqCst);
            let start = Instant::now();
            while peak.load(Ordering::SeqCst) < expected && start.elapsed() < Duration::from_secs(1) {
                std::thread::sleep(Duration::from_millis(1));
            }
            std::thread::sleep(Duration::from_millis(20));
            running.fetch_sub(1, Ordering::SeqCst);
            task * 10
        });
        (peak.into_inner(), results)
    }

    /// A jobserver pipe holding `tokens` jobs, kept for the whole run as the
    /// build script keeps its own.
    fn pipe_with(tokens: usize) -> (std::io::PipeReader, std::io::PipeWriter, &'static Jobserver) {
        let (reader, mut writer) = std::io::pipe().unwrap();
        writer.write_all(&vec![b'|'; tokens]).unwrap();
        let jobserver = Jobserver::open(&Auth::Fds(reader.as_raw_fd(), writer.as_raw_fd())).expect("a pipe");
        (reader, writer, Box::leak(Box::new(jobserver)))
    }

    /// How many jobs come out of the pipe: `expected` of them awaited for
    /// up to five seconds each (the run's reader may still wait on the pipe,
    /// and gives back at once a job it takes after the end), then any more
    /// that come within a fifth of a second. The jobserver keeps a write end
    /// of its own open, so the pipe never reaches its end.
    fn left(reader: std::io::PipeReader, expected: usize) -> usize {
        let (sender, receiver) = std::sync::mpsc::channel();
        std::thread::spawn(move || {
            let mut reader = reader;
            let mut byte = [0u8];
            while reader.read_exact(&mut byte).is_ok() && sender.send(()).is_ok() {}
        });
        let mut count = 0;
        let wait = |count| Duration::from_millis(if count < expected { 5000 } else { 200 });
        while receiver.recv_timeout(wait(count)).is_ok() {
            count += 1;
        }
        count
    }

    #[test]
    fn one_compile_runs_on_the_scripts_own_job_and_each_other_on_a_token_given_back() {
        // (tokens in the pipe, NUM_JOBS, tasks): at most one more compile
        // than tokens, never more than NUM_JOBS, and every token back.
        let cases = [(1, 4, 4), (0, 4, 3), (3, 2, 4), (5, 8, 3), (2, 8, 6)];
        for (tokens, limit, tasks) in cases {
            let expected = (tokens + 1).min(limit).min(tasks);
            let (reader, _writer, jobserver) = pipe_with(tokens);
            let (peak, results) = run(tasks, limit, Some(jobserver), expected);
            assert_eq!(peak, expected, "{tokens} tokens, NUM_JOBS {limit}, {tasks} tasks");
            assert_eq!(results, (0..tasks).map(|t| t * 10).collect::<Vec<_>>());
            assert_eq!(left(reader, tokens), tokens, "{tokens} tokens, NUM_JOBS {limit}, {tasks} tasks");
        }
    }

    #[test]
    fn a_compile_that_panics_gives_its_token_back() {
        let (reader, _writer, jobserver) = pipe_with(2);
        let outcome = std::panic::catch_unwind(|| {
            jobserver::run_all((0..3).collect(), 4, Some(jobserver), |task: usize| {
                std::thread::sleep(Duration::from_millis(20));
                assert_ne!(task, 1, "the second compile fails");
            })
        });
        assert!(outcome.is_err());
        assert_eq!(left(reader, 2), 2);
    }

    #[test]
    fn the_run_ends_with_its_compiles_and_takes_no_job_from_another_waiting_process() {
        // No free job, and another process of the build waits for one: both
        // compiles run in turn on the script's own job, and the run returns
        // without waiting for a job or writing one the other could take.
        let (reader, mut writer, jobserver) = pipe_with(0);
        let (sender, receiver) = std::sync::mpsc::channel();
        let mut other = reader.try_clone().unwrap();
        std::thread::spawn(move || {
            let mut byte = [0u8];
            let _ = other.read_exact(&mut byte);
            let _ = sender.send(());
        });
        let start = Instant::now();
        let results = jobserver::run_all(vec![1, 2], 4, Some(jobserver), |task: usize| {
            std::thread::sleep(Duration::from_millis(20));
            task
        });
        assert_eq!(results, [1, 2]);
        assert!(start.elapsed() < Duration::from_secs(2), "the run waited for a job it did not need");
        assert!(receiver.recv_timeout(Duration::from_millis(200)).is_err(), "the other process got a job");
        // A job released later reaches the other process, whoever reads it.
        writer.write_all(b"|").unwrap();
        assert!(receiver.recv_timeout(Duration::from_secs(5)).is_ok());
        assert_eq!(left(reader, 0), 0);
    }

    #[test]
    fn without_a_jobserver_num_jobs_compiles_run_at_once() {
        for (limit, tasks) in [(1, 3), (3, 5), (8, 2)] {
            let expected = limit.min(tasks);
            assert_eq!(run(tasks, limit, None, expected).0, expected, "NUM_JOBS {limit}, {tasks} tasks");
        }
    }

    #[test]
    fn descriptors_that_are_not_a_pipe_are_no_jobserver() {
        let file = std::fs::File::open("/dev/null").unwrap();
        let fd = file.as_raw_fd();
        assert!(Jobserver::open(&Auth::Fds(fd, fd)).is_none());
        assert!(Jobserver::open(&Auth::Fds(1_000_000, 1_000_001)).is_none());
        assert!(Jobserver::open(&Auth::Fifo("/nonexistent/fifo".to_string())).is_none());
    }

    #[test]
    fn the_jobserver_has_descriptors_of_its_own_and_leaves_the_inherited_ones_open() {
        let (mut reader, mut writer) = std::io::pipe().unwrap();
        let jobserver = Jobserver::open(&Auth::Fds(reader.as_raw_fd(), writer.as_raw_fd())).expect("a pipe");
        drop(jobserver);
        writer.write_all(b"|").unwrap();
        let mut byte = [0u8];
        reader.read_exact(&mut byte).unwrap();
        assert_eq!(&byte, b"|");
    }
}
