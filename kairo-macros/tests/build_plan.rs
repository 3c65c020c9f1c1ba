//! The build script's plan and job limit, checked without compiling
//! anything: the commands for each platform and environment, what is found
//! on the host and how it changes them, the check of the objects, and the
//! jobserver's tokens.

// build.rs uses parts of these modules that the tests leave alone.
#[allow(dead_code)]
#[path = "../build_script/jobserver.rs"]
mod jobserver;
#[allow(dead_code)]
#[path = "../build_script/plan.rs"]
mod plan;
#[allow(dead_code)]
#[path = "../build_script/steps.rs"]
mod steps;

use std::path::{Path, PathBuf};

use plan::{Layout, Plan, Source};

const LINUX: &str = "x86_64-unknown-linux-gnu";
const ANDROID: &str = "aarch64-linux-android";
const MAC_ARM: &str = "aarch64-apple-darwin";
const MAC_INTEL: &str = "x86_64-apple-darwin";
const MSVC: &str = "x86_64-pc-windows-msvc";
const MSVC_ARM: &str = "aarch64-pc-windows-msvc";
const MSVC_32: &str = "i686-pc-windows-msvc";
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

/// The macros' layout: the core alone.
fn core_layout(core: Vec<Source>) -> Layout {
    Layout {
        core_dir: PathBuf::from(CORE),
        core,
        own: Vec::new(),
        include_dirs: Vec::new(),
        defines: Vec::new(),
        library: "kairo_core",
        out_dir: PathBuf::from(OUT),
    }
}

fn plan_with(host: &str, vars: &[(&str, &str)], layout: &Layout) -> Plan {
    let env = |name: &str| vars.iter().find(|(var, _)| *var == name).map(|(_, value)| value.to_string());
    plan::plan(host, &env, layout)
}

fn plan_for(host: &str, vars: &[(&str, &str)]) -> Plan {
    plan_with(host, vars, &core_layout(sources()))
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
        // Cargo's rustc runs through sccache: so does the compiler, unless
        // it names a wrapper of its own; no other wrapper of rustc's counts.
        (LINUX, &[("RUSTC_WRAPPER", "sccache")], "sccache", &["c++"]),
        (LINUX, &[("RUSTC_WRAPPER", "/usr/bin/sccache"), ("CXX", "g++ -m64")], "/usr/bin/sccache", &["g++", "-m64"]),
        (MSVC, &[("RUSTC_WRAPPER", "C:\\tools\\sccache.exe")], "C:\\tools\\sccache.exe", &["cl.exe"]),
        (LINUX, &[("RUSTC_WRAPPER", "sccache"), ("CXX", "ccache g++")], "ccache", &["g++"]),
        (LINUX, &[("RUSTC_WRAPPER", "sccache"), ("CXX", "sccache clang++")], "sccache", &["clang++"]),
        (LINUX, &[("RUSTC_WRAPPER", "/opt/other-wrapper")], "c++", &[]),
        (LINUX, &[("RUSTC_WRAPPER", "")], "c++", &[]),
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
        // The C runtime that rustc links: static where the host's target
        // features hold crt-static.
        (
            MSVC,
            &[("CARGO_CFG_TARGET_FEATURE", "crt-static,fxsr,sse,sse2")],
            "kairo_core_0.obj",
            cat(&[&msvc[..4], &["/MT"], &msvc[5..], &["/c", "UNIT", "/FoOBJECT"]]),
        ),
        (
            MSVC,
            &[("CXX", "clang-cl"), ("CARGO_CFG_TARGET_FEATURE", "fxsr,crt-static")],
            "kairo_core_0.obj",
            cat(&[&msvc[..4], &["/MT"], &msvc[5..], &["/c", "UNIT", "/FoOBJECT"]]),
        ),
        (
            MSVC,
            &[("CARGO_CFG_TARGET_FEATURE", "fxsr,sse,sse2")],
            "kairo_core_0.obj",
            cat(&[&msvc, &["/c", "UNIT", "/FoOBJECT"]]),
        ),
        (ANDROID, &[], "kairo_core_0.o", cat(&[&gnu, &["-I", "CORE", "-c", "UNIT", "-o", "OBJECT"]])),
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
        // g++ 11 has no -Oz.
        ("z", "false", &["-Os"], &["/O1"]),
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
        (ANDROID, &[], Some("c++_shared")),
        // CXXSTDLIB names the runtime, over the compiler's flags; an empty
        // value links none, where a blank CXX counts as unset.
        (LINUX, &[("CXXSTDLIB", "c++")], Some("c++")),
        (LINUX, &[("CXX", "clang++ -stdlib=libc++"), ("CXXSTDLIB", "stdc++")], Some("stdc++")),
        (LINUX, &[("CXXSTDLIB", "")], None),
        (ANDROID, &[("CXXSTDLIB", " c++_static ")], Some("c++_static")),
        (MSVC, &[("CXXSTDLIB", "msvcprt")], Some("msvcprt")),
        (
            LINUX,
            &[
                ("CXXSTDLIB_x86_64-unknown-linux-gnu", "c++"),
                ("CXXSTDLIB_x86_64_unknown_linux_gnu", "a"),
                ("HOST_CXXSTDLIB", "b"),
                ("CXXSTDLIB", "c"),
            ],
            Some("c++"),
        ),
        (LINUX, &[("CXXSTDLIB_x86_64_unknown_linux_gnu", ""), ("HOST_CXXSTDLIB", "b"), ("CXXSTDLIB", "c")], None),
        (LINUX, &[("HOST_CXXSTDLIB", "c++"), ("CXXSTDLIB", "stdc++")], Some("c++")),
        (LINUX, &[("CXXSTDLIB_aarch64-unknown-linux-gnu", "c++")], Some("stdc++")),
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
    for host in [LINUX, MAC_ARM, MSVC, FREEBSD, ANDROID] {
        let mut expected: Vec<String> =
            ["CXX", "CXXFLAGS", "AR", "CXXSTDLIB"].iter().flat_map(|var| chain(var, host)).collect();
        expected.extend(words(&["OPT_LEVEL", "DEBUG", "RUSTC_WRAPPER"]));
        if host.contains("apple") {
            expected.extend(words(&[
                "MACOSX_DEPLOYMENT_TARGET",
                "SDKROOT",
                "IPHONEOS_DEPLOYMENT_TARGET",
                "TVOS_DEPLOYMENT_TARGET",
                "WATCHOS_DEPLOYMENT_TARGET",
                "XROS_DEPLOYMENT_TARGET",
            ]));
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
        (ANDROID, &[], "`c++` (the default)", "pkg install clang"),
        (MSVC, &[], "`cl.exe` (the default)", "which build.rs finds through vswhere.exe"),
        // A path with a space is split there, and the message says so.
        (
            LINUX,
            &[("CXX", "/x/dir with space/g++")],
            "`/x/dir with space/g++` (named by CXX) could not be run: the value is split on whitespace, and its \
             first word, `/x/dir`, is the program that runs. Name a program whose path holds a space by putting its \
             folder on PATH.",
            "apt-get install g++",
        ),
        (LINUX, &[("CXX", "/opt/gcc/bin/g++")], "`/opt/gcc/bin/g++` (named by CXX) could not be run. Set", "g++ 11"),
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
        .flat_map(|unit| {
            unit.text.as_deref().unwrap().lines().filter_map(|line| line.strip_prefix("#include ")).map(String::from)
        })
        .collect();
    included.sort();
    let expected: Vec<String> = sources().iter().map(|s| format!("\"{}\"", s.path.display())).collect();
    assert_eq!(included, expected);

    let windows = vec![Source { path: PathBuf::from("C:\\work\\core\\kairo\\date.cpp"), bytes: 1 }];
    let layout = Layout { core_dir: PathBuf::from("C:\\work\\core"), ..core_layout(windows) };
    let text = plan_with(MSVC, &[], &layout).units[0].text.clone().unwrap();
    assert!(text.lines().any(|line| line == "#include \"C:/work/core/kairo/date.cpp\""), "{text}");
}

#[test]
fn the_layout_names_the_library_the_folders_included_the_names_defined_and_the_sources_compiled_alone() {
    // kairo-expand's, or the macros' with their help notes: the core in its
    // units, then its own sources, each compiled as it is, into an object
    // named by its folder and stem.
    let layout = Layout {
        own: vec![
            PathBuf::from("/src/tools/source-reader/input.cpp"),
            PathBuf::from("/src/tools/kairo-expand/input.cpp"),
        ],
        include_dirs: vec![PathBuf::from("/src/tools")],
        defines: vec!["KAIRO_HELP_NOTES"],
        library: "kairo_expand",
        ..core_layout(sources())
    };
    let cases: &[(&str, &str, &str, &[&str])] = &[
        (LINUX, "o", "libkairo_expand.a", &["-I", CORE, "-I", "/src/tools", "-DKAIRO_HELP_NOTES", "-c"]),
        (MSVC, "obj", "kairo_expand.lib", &["/I", CORE, "/I", "/src/tools", "/DKAIRO_HELP_NOTES", "/c"]),
    ];
    for (host, extension, library, includes) in cases {
        let plan = plan_with(host, &[], &layout);
        let units: Vec<(String, bool, String)> = plan
            .units
            .iter()
            .map(|unit| (unit.path.display().to_string(), unit.text.is_some(), unit.object.display().to_string()))
            .collect();
        let expected: Vec<(String, bool, String)> = [
            (out("kairo_core_0.cpp"), true, out(&format!("kairo_core_0.{extension}"))),
            (out("kairo_core_1.cpp"), true, out(&format!("kairo_core_1.{extension}"))),
            ("/src/tools/source-reader/input.cpp".to_string(), false, out(&format!("source-reader_input.{extension}"))),
            ("/src/tools/kairo-expand/input.cpp".to_string(), false, out(&format!("kairo-expand_input.{extension}"))),
        ]
        .into();
        assert_eq!(units, expected, "{host}");
        for unit in &plan.units {
            let at = unit.args.iter().position(|arg| arg == includes[0]).expect("an include");
            assert_eq!(unit.args[at..at + includes.len()], words(includes), "{host}");
            assert!(unit.args.contains(&unit.path.display().to_string()), "{host}: {:?}", unit.args);
        }
        assert_eq!(plan.library.display().to_string(), out(library), "{host}");
        assert!(plan.archive_args.ends_with(&units.iter().map(|(_, _, object)| object.clone()).collect::<Vec<_>>()));
        let static_line = "cargo:rustc-link-lib=static=kairo_expand".to_string();
        assert_eq!(plan.link_lines[1], static_line, "{host}");
    }
}

#[test]
fn a_macos_host_builds_for_macos_whatever_sdk_and_deployment_targets_an_ios_build_leaves() {
    // (SDKROOT, whether xcrun's macOS SDK replaces it).
    let cases: &[(Option<&str>, bool)] = &[
        (None, false),
        (Some("/Library/Developer/CommandLineTools/SDKs/MacOSX.sdk"), false),
        (Some("/Applications/Xcode.app/Contents/Developer/Platforms/MacOSX.platform/Developer/SDKs/MacOSX14.2.sdk"), false),
        (
            Some("/Applications/Xcode.app/Contents/Developer/Platforms/iPhoneOS.platform/Developer/SDKs/iPhoneOS17.2.sdk"),
            true,
        ),
        (Some("/Applications/Xcode.app/Contents/Developer/Platforms/iPhoneSimulator.platform/Developer/SDKs/iPhoneSimulator17.2.sdk/"), true),
        (Some("/Applications/Xcode.app/Contents/Developer/Platforms/AppleTVOS.platform/Developer/SDKs/AppleTVOS.sdk"), true),
    ];
    for (sdk, replaced) in cases {
        let mut vars = vec![("IPHONEOS_DEPLOYMENT_TARGET", "17.0")];
        vars.extend(sdk.map(|sdk| ("SDKROOT", sdk)));
        assert_eq!(plan_for(MAC_ARM, &vars).wants_macos_sdk, *replaced, "{sdk:?}");
        // Other hosts leave SDKROOT alone.
        assert!(!plan_for(LINUX, &vars).wants_macos_sdk, "{sdk:?}");
    }
    // The deployment targets of the other platforms never reach the compiler.
    let removed: Vec<(String, Option<String>)> =
        ["IPHONEOS", "TVOS", "WATCHOS", "XROS"].iter().map(|os| (format!("{os}_DEPLOYMENT_TARGET"), None)).collect();
    assert_eq!(plan_for(MAC_ARM, &[("IPHONEOS_DEPLOYMENT_TARGET", "17.0")]).command_env, removed);
    assert_eq!(plan_for(LINUX, &[("IPHONEOS_DEPLOYMENT_TARGET", "17.0")]).command_env, []);
    assert!(!plan_for(MAC_ARM, &[("IPHONEOS_DEPLOYMENT_TARGET", "17.0")]).units[0]
        .args
        .iter()
        .any(|a| a.contains("17")));

    // What xcrun printed becomes SDKROOT; when it fails, none is set and
    // clang finds its default.
    let sdk = "/Applications/Xcode.app/Contents/Developer/Platforms/MacOSX.platform/Developer/SDKs/MacOSX14.2.sdk";
    for (output, expected) in
        [(Some(format!("{sdk}\n")), Some(sdk.to_string())), (Some("\n".to_string()), None), (None, None)]
    {
        let mut plan = plan_for(MAC_ARM, &[("SDKROOT", "/x/iPhoneOS.sdk")]);
        plan::use_macos_sdk(&mut plan, output.as_deref());
        assert_eq!(plan.command_env.last(), Some(&("SDKROOT".to_string(), expected)), "{output:?}");
    }
}

#[test]
fn visual_studio_is_searched_for_when_a_default_tool_takes_msvcs_options() {
    // (host, variables, what the search requires and the machine, or no search).
    type Search = Option<(&'static str, &'static str)>;
    let cases: &[(&str, Vars, Search)] = &[
        (MSVC, &[], Some(("Microsoft.VisualStudio.Component.VC.Tools.x86.x64", "x64"))),
        (MSVC_32, &[], Some(("Microsoft.VisualStudio.Component.VC.Tools.x86.x64", "x86"))),
        (MSVC_ARM, &[], Some(("Microsoft.VisualStudio.Component.VC.Tools.ARM64", "arm64"))),
        // clang-cl needs lib.exe, and both take vcvars' environment.
        (MSVC, &[("CXX", "clang-cl")], Some(("Microsoft.VisualStudio.Component.VC.Tools.x86.x64", "x64"))),
        (MSVC, &[("AR", "llvm-lib")], Some(("Microsoft.VisualStudio.Component.VC.Tools.x86.x64", "x64"))),
        (MSVC, &[("RUSTC_WRAPPER", "sccache")], Some(("Microsoft.VisualStudio.Component.VC.Tools.x86.x64", "x64"))),
        (MSVC, &[("CXX", "clang-cl"), ("AR", "llvm-lib")], None),
        (MSVC, &[("CXX", "clang++")], None),
        (MINGW, &[], None),
        (LINUX, &[], None),
    ];
    for (host, vars, expected) in cases {
        let search = plan_for(host, vars).visual_studio;
        let found = search.as_ref().map(|search| (search.args[4].as_str(), search.arch));
        assert_eq!(found, *expected, "{host} {vars:?}");
        if let Some(search) = search {
            assert_eq!(search.vswhere, "C:\\Program Files (x86)\\Microsoft Visual Studio\\Installer\\vswhere.exe");
            assert_eq!(
                search.args[..4],
                words(&["-latest", "-products", "*", "-requires"]),
                "any product: the Build Tools too"
            );
            assert_eq!(search.args[5..], words(&["-property", "installationPath", "-utf8"]));
        }
    }
    let search = plan_for(MSVC, &[("ProgramFiles(x86)", "D:\\Apps (x86)")]).visual_studio.unwrap();
    assert_eq!(search.vswhere, "D:\\Apps (x86)\\Microsoft Visual Studio\\Installer\\vswhere.exe");
}

#[test]
fn visual_studios_tools_come_from_vswhere_the_version_file_and_vcvars() {
    let install = "C:\\Program Files\\Microsoft Visual Studio\\2022\\BuildTools";
    let cases: &[(&str, Option<&str>)] = &[
        (&format!("{install}\r\n"), Some(install)),
        (&format!("\r\n  {install}  \r\n"), Some(install)),
        ("", None),
        ("\r\n", None),
    ];
    for (output, expected) in cases {
        assert_eq!(plan::installation(output).as_deref(), *expected, "{output:?}");
    }
    assert_eq!(
        plan::tools_version_file(install),
        format!("{install}\\VC\\Auxiliary\\Build\\Microsoft.VCToolsVersion.default.txt")
    );

    let tools = |arch: &str| format!("{install}\\VC\\Tools\\MSVC\\14.38.33130\\bin\\{arch}");
    let cases: &[(&str, &str, Option<String>)] = &[
        ("14.38.33130\r\n", "x64", Some(tools("Hostx64\\x64"))),
        ("14.38.33130", "arm64", Some(tools("Hostarm64\\arm64"))),
        ("14.38.33130\n", "x86", Some(tools("Hostx86\\x86"))),
        ("  \r\n", "x64", None),
    ];
    for (version, arch, expected) in cases {
        assert_eq!(plan::tools_folder(install, version, arch), *expected, "{version:?} {arch}");
    }
    assert_eq!(
        plan::vcvars_command(install, "arm64"),
        format!("/d /s /c \"\"{install}\\VC\\Auxiliary\\Build\\vcvarsall.bat\" arm64 >nul && set\"")
    );

    // `set` prints every variable; the names are Windows', in any case.
    let printed =
        "ALLUSERSPROFILE=C:\\ProgramData\r\nINCLUDE=C:\\VS\\include;C:\\Kits\\ucrt\r\nLIB=C:\\VS\\lib\\x64\r\n\
                   LIBPATH=C:\\VS\\lib\\x64\\store\r\nPath=C:\\VS\\bin;C:\\Windows\r\nPROMPT=$P$G\r\n";
    let cases: &[(&str, Option<Vars>)] = &[
        (
            printed,
            Some(&[
                ("INCLUDE", "C:\\VS\\include;C:\\Kits\\ucrt"),
                ("LIB", "C:\\VS\\lib\\x64"),
                ("PATH", "C:\\VS\\bin;C:\\Windows"),
            ]),
        ),
        // A value may hold `=`; the first of two lines of one name counts.
        ("INCLUDE=C:\\a=b\nINCLUDE=C:\\other\n", Some(&[("INCLUDE", "C:\\a=b")])),
        // vcvars that failed leaves no headers' path.
        ("LIB=C:\\VS\\lib\r\nPath=C:\\Windows\r\n", None),
        ("INCLUDE=\r\nPath=C:\\Windows\r\n", None),
        ("", None),
    ];
    for (output, expected) in cases {
        let expected =
            expected.map(|pairs| pairs.iter().map(|(n, v)| (n.to_string(), v.to_string())).collect::<Vec<_>>());
        assert_eq!(plan::vcvars_environment(output), expected, "{output:?}");
    }
}

#[test]
fn the_tools_found_replace_the_defaults_and_run_in_vcvars_environment() {
    let tools = "C:\\VS\\VC\\Tools\\MSVC\\14.38.33130\\bin\\Hostx64\\x64";
    let cl = format!("{tools}\\cl.exe");
    let lib = format!("{tools}\\lib.exe");
    // (variables, then the compiler and its leading arguments, and the archiver).
    let cases: &[(Vars, &str, &[&str], &str)] = &[
        (&[], &cl, &[], &lib),
        (&[("CXX", "clang-cl")], "clang-cl", &[], &lib),
        (&[("CXX", "clang-cl"), ("AR", "llvm-lib")], "clang-cl", &[], "llvm-lib"),
        (&[("RUSTC_WRAPPER", "sccache")], "sccache", &[&cl], &lib),
        (&[("CXX", "sccache cl.exe")], "sccache", &["cl.exe"], &lib),
    ];
    let environment =
        vec![("INCLUDE".to_string(), "C:\\VS\\include".to_string()), ("PATH".to_string(), "C:\\VS\\bin".to_string())];
    for (vars, compiler, leading, archiver) in cases {
        let mut plan = plan_for(MSVC, vars);
        plan::use_visual_studio(&mut plan, tools, environment.clone());
        assert_eq!(
            (plan.compiler.program.as_str(), plan.compiler.args.clone(), plan.archiver.program.as_str()),
            (*compiler, words(leading), *archiver),
            "{vars:?}"
        );
        let expected: Vec<(String, Option<String>)> =
            environment.iter().map(|(n, v)| (n.clone(), Some(v.clone()))).collect();
        assert_eq!(plan.command_env, expected, "{vars:?}");
        // The archiver's options stay lib.exe's, whichever ran.
        assert!(plan.archive_args[1].starts_with("/OUT:"), "{vars:?}");
    }
}

/// An ELF object of `class` (1: 32-bit, 2: 64-bit) and `data` (1: little,
/// 2: big endian): its header, then the sections' contents, then the
/// section header table, each section `(type, offset, size)`.
fn elf(class: u8, data: u8, sections: &[(u32, u64, u64)]) -> Vec<u8> {
    let wide = class == 2;
    let put = |bytes: &mut Vec<u8>, at: usize, value: u64, width: usize| {
        let field: Vec<u8> = (0..width).map(|i| (value >> (8 * i)) as u8).collect();
        let field: Vec<u8> = if data == 2 { field.into_iter().rev().collect() } else { field };
        bytes[at..at + width].copy_from_slice(&field);
    };
    let (header, entry) = if wide { (64, 64) } else { (52, 40) };
    let contents = sections.iter().map(|(_, offset, size)| offset + size).max().unwrap_or(0).max(header as u64);
    let table = contents as usize;
    let mut bytes = vec![0u8; table + entry * sections.len()];
    bytes[..6].copy_from_slice(&[0x7f, b'E', b'L', b'F', class, data]);
    let word = if wide { 8 } else { 4 };
    put(&mut bytes, if wide { 0x28 } else { 0x20 }, table as u64, word);
    put(&mut bytes, if wide { 0x3a } else { 0x2e }, entry as u64, 2);
    put(&mut bytes, if wide { 0x3c } else { 0x30 }, sections.len() as u64, 2);
    for (i, (kind, offset, size)) in sections.iter().enumerate() {
        let at = table + i * entry;
        put(&mut bytes, at + 4, u64::from(*kind), 4);
        put(&mut bytes, at + if wide { 24 } else { 16 }, *offset, word);
        put(&mut bytes, at + if wide { 32 } else { 20 }, *size, word);
    }
    bytes
}

/// A COFF object for x86-64: the header, the section headers, each
/// section's raw data `(offset, size)`, and `symbols` symbols followed by
/// a string table of `strings` bytes.
fn coff(sections: &[(u32, u32)], symbols: u32, strings: u32) -> Vec<u8> {
    let headers = 20 + 40 * sections.len();
    let data_end = sections.iter().map(|(offset, size)| (offset + size) as usize).max().unwrap_or(0).max(headers);
    let table = data_end;
    let mut bytes = vec![0u8; table + 18 * symbols as usize + strings as usize];
    bytes[0..2].copy_from_slice(&0x8664u16.to_le_bytes());
    bytes[2..4].copy_from_slice(&(sections.len() as u16).to_le_bytes());
    bytes[8..12].copy_from_slice(&(table as u32).to_le_bytes());
    bytes[12..16].copy_from_slice(&symbols.to_le_bytes());
    for (i, (offset, size)) in sections.iter().enumerate() {
        let at = 20 + 40 * i;
        bytes[at + 16..at + 20].copy_from_slice(&size.to_le_bytes());
        bytes[at + 20..at + 24].copy_from_slice(&offset.to_le_bytes());
    }
    let strings_at = table + 18 * symbols as usize;
    bytes[strings_at..strings_at + 4].copy_from_slice(&strings.to_le_bytes());
    bytes
}

/// A 64-bit Mach-O object: a segment whose contents take `(offset, size)`
/// and a symbol table with `symbols` symbols at `at`, then `strings` bytes of strings.
fn mach_o(segment: (u64, u64), symbols: u32, strings: u32) -> Vec<u8> {
    let commands = 72 + 24;
    let symbols_at = (segment.0 + segment.1).max(32 + commands) as u32;
    let strings_at = symbols_at + 16 * symbols;
    let mut bytes = vec![0u8; (strings_at + strings) as usize];
    bytes[0..4].copy_from_slice(&[0xcf, 0xfa, 0xed, 0xfe]);
    bytes[16..20].copy_from_slice(&2u32.to_le_bytes());
    bytes[20..24].copy_from_slice(&(commands as u32).to_le_bytes());
    bytes[32..36].copy_from_slice(&0x19u32.to_le_bytes());
    bytes[36..40].copy_from_slice(&72u32.to_le_bytes());
    bytes[72..80].copy_from_slice(&segment.0.to_le_bytes());
    bytes[80..88].copy_from_slice(&segment.1.to_le_bytes());
    bytes[104..108].copy_from_slice(&2u32.to_le_bytes());
    bytes[108..112].copy_from_slice(&24u32.to_le_bytes());
    bytes[112..116].copy_from_slice(&symbols_at.to_le_bytes());
    bytes[116..120].copy_from_slice(&symbols.to_le_bytes());
    bytes[120..124].copy_from_slice(&strings_at.to_le_bytes());
    bytes[124..128].copy_from_slice(&strings.to_le_bytes());
    bytes
}

#[test]
fn an_object_is_whole_only_when_it_is_as_long_as_its_headers_say() {
    let cut = |mut bytes: Vec<u8>, by: usize| {
        bytes.truncate(bytes.len() - by);
        bytes
    };
    let elf64 = elf(2, 1, &[(0, 0, 0), (1, 64, 200), (8, 264, 4096), (2, 264, 96)]);
    let elf32_big = elf(1, 2, &[(1, 52, 100)]);
    let coff_object = coff(&[(100, 300), (400, 50)], 10, 30);
    let mach = mach_o((128, 500), 4, 40);
    let short =
        |bytes: usize, reach: usize| Some(format!("is cut short: {bytes} bytes, where its headers reach {reach}"));
    let within = |bytes: usize| Some(format!("is cut short: {bytes} bytes, within its headers"));
    let cases: Vec<(&str, Vec<u8>, Option<String>)> = vec![
        ("64-bit ELF", elf64.clone(), None),
        ("32-bit big-endian ELF", elf32_big.clone(), None),
        ("COFF", coff_object.clone(), None),
        ("Mach-O", mach.clone(), None),
        // Cut anywhere, even by one byte of the table at the end.
        ("64-bit ELF, cut", cut(elf64.clone(), 1), short(elf64.len() - 1, elf64.len())),
        ("64-bit ELF, at 1000 bytes", elf(2, 1, &[(1, 64, 2000)])[..1000].to_vec(), short(1000, 2128)),
        ("32-bit big-endian ELF, cut", cut(elf32_big.clone(), 40), short(elf32_big.len() - 40, elf32_big.len())),
        ("ELF, within its header", elf64[..40].to_vec(), within(40)),
        // The sections may lie anywhere before the table.
        ("ELF, its sections far apart", elf(2, 1, &[(1, 64, 100), (1, 10_000, 100)]), None),
        ("COFF, cut in its strings", cut(coff_object.clone(), 1), short(coff_object.len() - 1, coff_object.len())),
        ("COFF, cut in a section", coff_object[..420].to_vec(), short(420, 634)),
        ("COFF, within its header", coff_object[..10].to_vec(), within(10)),
        ("Mach-O, cut in its strings", cut(mach.clone(), 1), short(mach.len() - 1, mach.len())),
        ("Mach-O, cut in its segment", mach[..300].to_vec(), short(300, 732)),
        ("empty", Vec::new(), Some("is empty".to_string())),
        // LLVM bitcode, as -flto writes it, is not checked.
        ("bitcode", b"BC\xc0\xde\x35\x14".to_vec(), None),
    ];
    for (name, bytes, expected) in &cases {
        assert_eq!(steps::object_fault(bytes), *expected, "{name}");
    }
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
