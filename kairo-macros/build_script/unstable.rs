//! Whether the compiler takes unstable features, which the `nightly`
//! feature needs: build.rs asks, and so does the test that the feature stops
//! a build on a compiler that does not.

use std::env;
use std::process::Command;

/// A nightly or a development build, by the release that `rustc -vV` (of
/// `RUSTC`, as cargo sets it) names, or any compiler that `RUSTC_BOOTSTRAP=1`
/// unlocks.
pub fn compiler_takes_unstable_features() -> bool {
    if env::var_os("RUSTC_BOOTSTRAP").is_some_and(|value| value == "1") {
        return true;
    }
    let rustc = env::var_os("RUSTC").unwrap_or_else(|| "rustc".into());
    let Ok(output) = Command::new(rustc).arg("-vV").output() else { return false };
    String::from_utf8_lossy(&output.stdout)
        .lines()
        .filter_map(|line| line.strip_prefix("release: "))
        .any(|release| release.contains("-nightly") || release.contains("-dev"))
}
