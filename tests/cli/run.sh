#!/usr/bin/env bash
# Runs kairo-expand on every case and compares what it printed and how it
# exited with what the case expects.
#
# usage: run.sh [EMULATOR...] KAIRO_EXPAND CASES_DIR
#
# The words before KAIRO_EXPAND, if any, are the command that runs it
# (CMake's cross-compiling emulator: wine for a Windows build).
#
# A case is a folder in CASES_DIR holding:
#   args     the arguments, one a line (absent: none)
#   stdin    what standard input holds (absent: nothing)
#   stdout   what must appear on standard output (absent: nothing)
#   stderr   what must appear on standard error (absent: nothing)
#   status   the exit status (absent: 0)
#   stdout.windows, stderr.windows
#            what a Windows build prints instead, where it differs: a
#            path found in a folder is written with `\` there, as rustc
#            writes one
# The command runs inside the case folder, so `--file` names the case's
# own files by relative paths.
set -u

if [ $# -lt 2 ]; then
  echo "usage: $0 [EMULATOR...] KAIRO_EXPAND CASES_DIR" >&2
  exit 2
fi
run=("${@:1:$#-2}" "$(realpath "${@: -2:1}")")
cases=$(realpath "${@: -1}")
windows=false
[[ ${run[-1]} == *.exe ]] && windows=true
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# expect NAME EXPECTED_FILE ACTUAL_FILE: compares, /dev/null standing for an absent file.
expect() {
  local expected=$2
  [ -f "$expected" ] || expected=/dev/null
  if ! diff -u --label "expected $1" --label "actual $1" "$expected" "$3" >"$work/diff"; then
    cat "$work/diff"
    return 1
  fi
}

# golden NAME: the case's file of that name, or its Windows one on Windows.
golden() {
  if $windows && [ -f "$case/$1.windows" ]; then echo "$case/$1.windows"; else echo "$case/$1"; fi
}

failed=0
total=0
for case in "$cases"/*/; do
  case=${case%/}
  name=$(basename "$case")
  total=$((total + 1))
  args=()
  [ -f "$case/args" ] && mapfile -t args <"$case/args"
  input=/dev/null
  [ -f "$case/stdin" ] && input="$case/stdin"
  (cd "$case" && "${run[@]}" "${args[@]}" <"$input" >"$work/stdout" 2>"$work/stderr")
  echo "$?" >"$work/status"
  [ -f "$case/status" ] || echo 0 >"$work/expected-status"
  status_file="$case/status"
  [ -f "$status_file" ] || status_file="$work/expected-status"
  ok=true
  expect stdout "$(golden stdout)" "$work/stdout" || ok=false
  expect stderr "$(golden stderr)" "$work/stderr" || ok=false
  expect status "$status_file" "$work/status" || ok=false
  if $ok; then
    echo "ok   $name"
  else
    echo "FAIL $name"
    failed=$((failed + 1))
  fi
done

echo "$((total - failed)) of $total cases passed"
[ "$total" -gt 0 ] && [ "$failed" -eq 0 ]
