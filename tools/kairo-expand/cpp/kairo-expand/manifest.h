// The edition cargo compiles a source file with, from the Cargo.toml above it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "source-reader/source.h"

namespace kairo::expand {

// What a Cargo.toml says about editions.
struct ManifestEditions {
    bool has_package = false;    // a `[package]` table: the manifest of the file's package
    bool has_workspace = false;  // a `[workspace]` table, or one below it
    // `[package]`'s `edition = "2021"`; none where it names none.
    std::optional<source_reader::Edition> package;
    // `edition.workspace = true` or `edition = { workspace = true }`: the
    // workspace root's `[workspace.package]` edition.
    bool inherits = false;
    std::optional<source_reader::Edition> workspace;
};

// Reads the lines of a Cargo.toml that name editions; anything else in it is
// passed over.
ManifestEditions manifest_editions(std::string_view manifest);

// The edition of the package whose nearest Cargo.toml (with a `[package]`)
// lies in a folder at or above `file`'s: the one it names, or that its
// workspace's root names where it inherits one, else 2015, as cargo takes it.
source_reader::Edition edition_of(const std::string& file);

}  // namespace kairo::expand
