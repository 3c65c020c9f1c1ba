// kairo-expand: runs one kairo macro invocation written as Rust source and
// prints what the compiler would get back, or with --check every invocation
// in a source tree.
//
// Exit status: 0 with the expansion on standard output; 1 with a compile
// error or a macro panic on standard error, in the compiler's layout; 2
// with a one-line message on standard error for anything that is not one
// well-formed invocation of a known macro. --check exits 1 when any
// invocation failed.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "kairo-expand/check.h"
#include "kairo-expand/cli.h"
#include "kairo-expand/diagnostic.h"
#include "kairo-expand/file_name.h"
#include "kairo-expand/host_cfg.h"
#include "kairo-expand/print.h"
#include "kairo-expand/standard_streams.h"
#include "kairo-notes/invocation.h"
#include "kairo-notes/outcome.h"
#include "kairo/entry/lib.h"
#include "source-reader/source.h"

namespace {

using namespace kairo::expand;
using kairo::notes::Outcome;
namespace source_reader = kairo::source_reader;

// These double as the process exit status and as values the code compares: `expand` tests a status
// against `expanded` to learn whether a diagnostic was printed. A `--check` run and `--help`
// return the same constants.
constexpr int expanded = 0;
constexpr int compile_error = 1;
constexpr int usage_error = 2;

// Printed as it stands by `run`: the text starts right after the opening parenthesis and ends with
// its own newline, so nothing is added around it. It is a raw string, so a closing parenthesis
// directly followed by a double quote would end it early.
constexpr std::string_view usage = R"(usage: kairo-expand [--pretty] [INVOCATION | --file FILE]
       kairo-expand --check PATH... [--message-format human|json] [--cfg CFG]... [--fix]

Runs one kairo macro invocation and prints its expansion as Rust source.
With neither argument the invocation is read from standard input. The
macro may be named with or without its path, and a `;` may follow it.

With --check, runs every invocation of the seven kairo macros in the .rs
files at or below the PATHs (leaving out target/ and hidden folders) and
reports each failure as rustc would, then a summary line: invocations
checked (and of those, failed), and skipped, by reason. Skipped is what a
plain `cargo build` never runs: items that cfg leaves out (the set that
`rustc --print cfg` prints, plus --cfg), macro_rules! definitions,
stringify!, the file's own macro of the same name, a shebang line. A file
that cannot be read, is not UTF-8 or cannot be lexed fails the run. An
error in a format description is underlined at the part of the string at
fault, where rustc underlines the whole string; its message is rustc's.

Where the fix is known, an error carries a help note, which rustc cannot
show from a proc macro: the range of a value, the nearest name that the
description accepts there, a space that `12am` or `15T13` lacks. A note
that names an edit is given only where the edited invocation passes (or,
with more than one fault, fails only after the edit); --fix makes those
edits in the files.

options:
  --file FILE              read the invocation from FILE
  --pretty                 lay the expansion out over lines, as rustfmt would
  --check PATH...          check every invocation in files and folders
  --message-format FORMAT  with --check: `human` (the default: diagnostics
                           and the summary on standard error) or `json`
                           (one object a line on standard output: each
                           diagnostic, then the summary)
  --cfg CFG                with --check: NAME or KEY="VALUE" holds too
  --fix                    with --check: make each help note's edit in the
                           files, each file rewritten whole or left as it
                           is, its line ends and byte-order mark kept
  -h, --help               print this help

examples:
  kairo-expand 'date!(2024-02-29)'               print the expansion
  kairo-expand 'date!(2023-02-29)'               print rustc's error, exit 1
  kairo-expand 'format_description!(version = 3, "[hour]:[minute]")'
                                                 check a description
  kairo-expand 'kairo::macros::time!(12:30 pm)'  a path before the name is fine
  echo 'offset!(+01:00);' | kairo-expand         read standard input
  kairo-expand --file input.rs                   read a file
  kairo-expand --check src tests                 check a crate's sources
  kairo-expand --check . --message-format json   for editors and CI

A JSON diagnostic: {"reason":"diagnostic","level":"error","file":"src/lib.rs",
"line_start":3,"column_start":10,"line_end":3,"column_end":14,
"message":"invalid component","help":"did you mean `month`?",
"macro":"format_description","fixes":[{"line_start":3,"column_start":10,
"line_end":3,"column_end":14,"replacement":"month"}]}
Lines and columns count from 1, columns in characters; the end is the
column just past the last character underlined. The help is null where
there is no note; `fixes` lists the replacements that make the note's
edit, none where it names no edit. The macro is null for an error of the
lexer or of reading, and the positions too for a file that cannot be
read. The summary:
{"reason":"summary","checked":N,"failed":N,"skipped":N,"unlexed_files":N,
"unread_files":N,"lexer_errors":N,"skipped_reasons":{"cfg":N,
"macro_rules":N,"stringify":N,"own_macro":N,"shebang":N},
"not_known":{"wrapper_macros":N,"re_exports":N}}

exit status: 0 expanded or every invocation passed; 1 compile error or
macro panic, or any invocation failed or file not read or lexed; 2 usage
error
)";

// The one-line usage errors.
namespace message {
// `complain` puts the detail straight after the text with no separator, so the messages that take
// a detail end in a space of their own.
constexpr std::string_view both_inputs = "give an invocation or --file, not both";
constexpr std::string_view too_many = "too many arguments; quote the invocation as one argument";
constexpr std::string_view file_missing = "--file needs a file name";
constexpr std::string_view unknown_option = "unknown option: ";
constexpr std::string_view unreadable = "cannot read ";
constexpr std::string_view no_input = "no input";
constexpr std::string_view not_invocation = "not a macro invocation: expected `name!(...)`";
constexpr std::string_view unknown_macro = "unknown macro: ";
constexpr std::string_view check_alone = "--check reads files: give no invocation or --file with it";
constexpr std::string_view check_needs_path = "--check needs a file or folder";
constexpr std::string_view format_needs_check = "--message-format goes with --check";
constexpr std::string_view fix_needs_check = "--fix goes with --check";
constexpr std::string_view cfg_needs_check = "--cfg goes with --check";
constexpr std::string_view bad_cfg = "--cfg takes NAME or KEY=\"VALUE\"";
constexpr std::string_view bad_format = "--message-format takes `human` or `json`";
constexpr std::string_view pretty_expands = "--pretty lays out an expansion; --check prints none";
constexpr std::string_view no_such_path = "no such file or folder: ";
}  // namespace message

// The text is held as it was given. `expand` makes a normalized copy before lexing, and ranges in
// diagnostics refer to that copy, not to this one.
struct Source {
    std::string text;
    std::string name;  // as diagnostics show it
};

// Filled by `parse_arguments` and checked as a whole by `conflict`. The optional members keep "not
// given" apart from "given with an empty or default value".
struct Options {
    bool help = false;
    std::optional<std::string> invocation;
    std::optional<std::string> file;
    bool check = false;
    bool fix = false;
    std::vector<std::string> check_paths;
    // Left empty when the option is absent, so that `conflict` can refuse an explicit
    // `--message-format human` without `--check`. The default is filled in by `check`.
    std::optional<MessageFormat> message_format;
    std::vector<std::string> cfg;  // what --cfg adds to the host's set
    bool pretty = false;
};

// Prints a usage error; the command then exits with `usage_error`.
void complain(std::string_view text, std::string_view detail = "") {
    std::cerr << "kairo-expand: " << text << detail << '\n';
}

// Lets a caller print the message and leave with the right status in one `return`.
int fail(std::string_view text, std::string_view detail = "") {
    complain(text, detail);
    return usage_error;
}

// The match is exact, so `JSON` is refused. The caller treats an unknown name and a missing value
// alike.
std::optional<MessageFormat> message_format_named(std::string_view name) {
    if (name == "human") return MessageFormat::Human;
    if (name == "json") return MessageFormat::Json;
    return std::nullopt;
}

// Why the options do not go together, if they do not.
std::optional<std::string_view> conflict(const Options& options) {
    // The first rule that holds decides the one message printed: `'date!(2024-02-29)' --file a.rs
    // --check` breaks this rule and the next, and reports this one.
    if (options.invocation && options.file) return message::both_inputs;
    // Words after `--check` are collected as paths, so an invocation can only be set by a word
    // before it: `kairo-expand src --check` takes `src` for an invocation and is refused here.
    if (options.check && (options.invocation || options.file)) return message::check_alone;
    if (options.check && options.check_paths.empty()) return message::check_needs_path;
    if (options.pretty && options.check) return message::pretty_expands;
    if (options.message_format && !options.check) return message::format_needs_check;
    if (options.fix && !options.check) return message::fix_needs_check;
    if (!options.cfg.empty() && !options.check) return message::cfg_needs_check;
    return std::nullopt;
}

// arguments := '--help' | INVOCATION | '--file' FILE | nothing
//            | '--check' PATH+ ['--message-format' ('human' | 'json')] ('--cfg' CFG)* ['--fix']
std::optional<Options> parse_arguments(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            // Parsing goes on after this, so `--help --bogus` is still a usage error and prints no
            // help.
            options.help = true;
        } else if (argument == "--pretty") {
            options.pretty = true;
        } else if (argument == "--check") {
            options.check = true;
        } else if (argument == "--fix") {
            options.fix = true;
        } else if (argument == "--message-format") {
            // `++i` runs only where a value follows, so nothing past the last argument is read. A
            // missing value and an unknown name both leave the option empty and share one message.
            // When the option is repeated, the last value wins.
            options.message_format = i + 1 == argc ? std::nullopt : message_format_named(argv[++i]);
            if (!options.message_format) {
                complain(message::bad_format);
                return std::nullopt;
            }
        } else if (argument == "--cfg") {
            // Tries the value on a throwaway set, so a malformed one is a usage error before any
            // file is looked at. The text is kept and added to the host's set later, in `check`.
            // The bounds test has to come first.
            if (i + 1 == argc || !CfgSet().add(argv[i + 1])) {
                complain(message::bad_cfg);
                return std::nullopt;
            }
            options.cfg.emplace_back(argv[++i]);
        } else if (argument == "--file") {
            if (i + 1 == argc) {
                complain(message::file_missing);
                return std::nullopt;
            }
            // A second `--file` is refused instead of replacing the first, since a run expands a
            // single invocation.
            if (options.file) {
                complain(message::too_many);
                return std::nullopt;
            }
            options.file = argv[++i];
        } else if (argument.starts_with("-")) {
            // Has to stay below the known options, as it catches whatever else starts with a dash,
            // a lone `-` included. A path such as `-x.rs` can be given as `./-x.rs`.
            complain(message::unknown_option, argument);
            return std::nullopt;
        } else if (options.check) {
            // The meaning of a bare word depends on whether `--check` came earlier. Other options
            // may stand between paths: `--check a --fix b` checks both `a` and `b`.
            options.check_paths.emplace_back(argument);
        } else if (options.invocation) {
            // An invocation left unquoted and split by the shell at its spaces ends up here on its
            // second word.
            complain(message::too_many);
            return std::nullopt;
        } else {
            // An empty argument counts as given, so standard input is not read in its place.
            options.invocation = std::string(argument);
        }
    }
    // Judged only after the loop, because options may come in any order: `--fix --check src` is
    // fine although `--fix` is seen first.
    if (const std::optional<std::string_view> why = conflict(options)) {
        complain(*why);
        return std::nullopt;
    }
    return options;
}

// Empty input gives an empty string, not a failure: inserting nothing sets the fail bit of `text`,
// while the test below looks at `in`. The empty case is left to `expand`.
std::optional<std::string> read_all(std::istream& in) {
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(text).str();
}

// On failure the message has already been printed, so the caller only has to return the status.
std::optional<Source> read_source(const Options& options) {
    if (options.invocation) return Source{*options.invocation, "<input>"};
    if (!options.file) {
        std::optional<std::string> text = read_all(std::cin);
        if (!text) {
            complain(message::unreadable, "standard input");
            return std::nullopt;
        }
        return Source{std::move(*text), "<stdin>"};
    }
    // A folder opens as a file that reads as empty: refuse it by name.
    std::error_code unknown;
    // Binary mode keeps the library from translating line ends on Windows, so `normalized` gets
    // the bytes as they are in the file.
    std::ifstream file(path_named(*options.file), std::ios::binary);
    // The overload taking an error code does not throw. It returns false when the path's status
    // cannot be found out, and the read then goes ahead.
    const bool readable = file && !std::filesystem::is_directory(path_named(*options.file), unknown);
    std::optional<std::string> text = readable ? read_all(file) : std::nullopt;
    if (!text) {
        complain(message::unreadable, *options.file);
        return std::nullopt;
    }
    return Source{std::move(*text), *options.file};
}

// `source` must be the normalized text that was lexed, because `outcome.range` is an offset range
// into it. Only a successful expansion goes to standard output, so a pipe never receives a
// diagnostic from here.
int report(const Source& source, const Outcome& outcome) {
    if (outcome.kind == Outcome::Kind::Expanded) {
        std::cout << outcome.text << '\n';
        return expanded;
    }
    // Every kind other than `Expanded` comes this way and yields the same status.
    const Shown failure = shown(outcome);
    std::cerr << render(source.text, source.name, {failure.message, outcome.range, failure.help, outcome.macro_origin});
    return compile_error;
}

// Prints what the compiler's lexer reports and lexes on from, either what
// it reports before the macros run or what it reports after, each parted
// from what precedes it by a blank line, as the compiler parts its
// diagnostics (`parted`: something precedes the first); whether there was
// any.
bool report_recovered(const Source& source, const std::vector<source_reader::LexError>& recovered, bool after_macros,
                      bool parted) {
    bool any = false;
    for (const source_reader::LexError& error : recovered) {
        // `expand` calls this once with false and once with true, so each recovered error is
        // printed exactly once, on its side of the macro's own output.
        if (error.after_macros != after_macros) continue;
        // The blank line goes before a diagnostic, never after the last one. Two errors with
        // `parted` false print as error, blank line, error.
        if (parted || any) std::cerr << '\n';
        Diagnostic diagnostic{error.message, error.range, {}};
        diagnostic.code = error.code;
        std::cerr << render(source.text, source.name, diagnostic);
        any = true;
    }
    return any;
}

// The macro runs on the tokens the lexer made, as in the compiler, which
// fails the build all the same when its lexer reported anything.
int expand(const Source& written, bool pretty) {
    // Everything below uses `source`, not `written`: the lexer's ranges and the macro's index the
    // normalized text, and would underline the wrong place in the original wherever normalizing
    // changed its length.
    const Source source{source_reader::normalized(written.text), written.name};
    const source_reader::SourceTrees lexed = source_reader::lex(source.text);
    // An error the lexer could not go on from leaves nothing to run. It is reported as one line
    // led by `name:line:column: `, with the usage status, not as a rendered diagnostic.
    if (lexed.error) {
        const LineColumn at = locate(source.text, lexed.error->range.begin);
        return fail(source.name + ':' + std::to_string(at.line) + ':' + std::to_string(at.column) + ": ",
                    lexed.error->message);
    }
    const bool lexer_failed = report_recovered(source, lexed.recovered, false, false);
    // Parts the lexer's errors from whatever comes next on the error stream, be it a usage message
    // or the macro's diagnostic.
    if (lexer_failed) std::cerr << '\n';
    // This and the two refusals below return the usage status even when recovered lexer errors
    // were printed above.
    if (lexed.trees.empty()) return fail(message::no_input);
    const std::optional<kairo::notes::Invocation> invocation = kairo::notes::find_invocation(lexed.trees);
    if (!invocation) return fail(message::not_invocation);
    const kairo::MacroEntry* entry = kairo::find_macro(invocation->name);
    if (entry == nullptr) return fail(message::unknown_macro, std::string(invocation->name) + "!");
    const int status =
        report(source, kairo::notes::run_macro(*entry, *invocation, source.text, pretty ? print_pretty : print));
    // `status` tells whether `report` wrote to the error stream. After an expansion it did not,
    // and the blank line printed above, if there were earlier errors, is already in place.
    const bool failed_after = report_recovered(source, lexed.recovered, true, status != expanded);
    // A macro that expands while the lexer reported an error still has its expansion printed, but
    // the exit status is 1, not 0.
    return lexer_failed || failed_after ? compile_error : status;
}

int check(const Options& options) {
    std::string missing;
    const std::optional<std::vector<std::string>> files = rust_files(options.check_paths, missing);
    // One path that does not exist stops the run before any file is checked, with status 2. A file
    // that was found but cannot be read is counted instead, and gives status 1.
    if (!files) return fail(message::no_such_path, missing);
    CfgSet cfg = host_cfg();
    // The result of `add` is not looked at, because `parse_arguments` has already turned away
    // values that it refuses.
    for (const std::string& option : options.cfg) cfg.add(option);
    const CheckCounts counts = check_files(*files, cfg, options.message_format.value_or(MessageFormat::Human),
                                           options.fix, std::cout, std::cerr);
    // Skipped invocations do not count against the run; `passed` looks only at failures, lexer
    // errors and unread files.
    return counts.passed() ? expanded : compile_error;
}

int run(int argc, char** argv) {
    const std::optional<Options> options = parse_arguments(argc, argv);
    if (!options) return usage_error;
    // Comes before anything is read, so `--help` never waits on standard input.
    if (options->help) {
        std::cout << usage;
        return expanded;
    }
    // Has to come before `read_source`: a `--check` run has neither an invocation nor a file, and
    // would otherwise be taken as a request to read standard input.
    if (options->check) return check(*options);
    const std::optional<Source> source = read_source(*options);
    if (!source) return usage_error;
    return expand(*source, options->pretty);
}

}  // namespace

// The entry point declared for callers outside; the rest of the code here sits in an unnamed
// namespace. `run` is passed as a function, so that it is called from within
// `run_with_byte_streams`.
int kairo_expand_main(int argc, char** argv) { return run_with_byte_streams(run, argc, argv); }
