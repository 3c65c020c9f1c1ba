//! The macros' `nightly` feature on a stable compiler stops the build with
//! one error that says what the feature needs, rather than with the
//! compiler's refusal of each unstable interface it would use.

#[path = "../../kairo-macros/build_script/unstable.rs"]
mod unstable;

use std::env;
use std::path::Path;
use std::process::Command;

const NEEDS_A_NIGHTLY: &str = "error: the `nightly` feature of kairo-macros needs a nightly compiler";

#[test]
fn the_nightly_feature_on_a_stable_compiler_stops_with_one_error_that_says_so() {
    if unstable::compiler_takes_unstable_features() {
        eprintln!("skipped: this compiler takes unstable features, and so builds the feature (see tests/ui_nightly)");
        return;
    }
    let manifest = Path::new(env!("CARGO_MANIFEST_DIR")).join("../kairo-macros/Cargo.toml");
    // A folder of its own beside the test's, kept between runs so that a
    // second run builds only what changed.
    let exe = env::current_exe().expect("the test binary's path");
    let target_dir = exe.parent().and_then(Path::parent).expect("the profile's folder").join("nightly-on-stable");
    let output = Command::new(env::var_os("CARGO").unwrap_or_else(|| "cargo".into()))
        .args(["build", "--offline", "--color=never", "--features", "nightly", "--manifest-path"])
        .arg(&manifest)
        .arg("--target-dir")
        .arg(&target_dir)
        .output()
        .expect("run cargo");
    let stderr = String::from_utf8_lossy(&output.stderr);
    let errors: Vec<&str> = stderr
        .lines()
        .filter(|line| line.starts_with("error") && !line.starts_with("error: could not compile"))
        .collect();
    assert!(!output.status.success(), "the build passed:\n{stderr}");
    assert_eq!(errors, [NEEDS_A_NIGHTLY], "cargo's output:\n{stderr}");
}
