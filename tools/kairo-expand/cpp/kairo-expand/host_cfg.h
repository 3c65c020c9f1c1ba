// The configuration a plain `cargo build` compiles under on this machine.
#pragma once

#include "kairo-expand/cfg.h"

namespace kairo::expand {

// What `rustc --print cfg` prints (the rustc that `RUSTC` names, else the
// one on the PATH), asked once: the host's target, debug assertions on, no
// `test`, no features. Where no rustc answers, the set of the platform this
// program was built for.
CfgSet host_cfg();

}  // namespace kairo::expand
