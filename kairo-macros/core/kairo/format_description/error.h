// How the format-description stages fail: they return the macro's `Result`
// and report a fault in the description as a custom macro `Error`, made by
// `Location::error` or `Span::error` with one fixed message. Internal errors
// of the decoder travel through the same channel, so every stage simply
// passes its first error up.
#pragma once

#include "kairo/error.h"
#include "kairo/result.h"
