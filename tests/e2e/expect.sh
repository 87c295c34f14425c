#!/usr/bin/env bash
# expect.sh RC PATTERN COMMAND...: the command exits with RC and its output contains PATTERN.
# An argument @SAVE@ becomes a fresh temporary folder of this run alone.
set -u
want=$1; pattern=$2; shift 2
tmp=$(mktemp -d "${TMPDIR:-/tmp}/mb-e2e-XXXXXX")
trap 'rm -rf "$tmp"' EXIT
args=()
for a in "$@"; do [[ "$a" == "@SAVE@" ]] && args+=("$tmp/save") || args+=("$a"); done
out=$("${args[@]}" 2>&1); rc=$?
if [[ $rc -ne $want ]]; then
  echo "exit code $rc, expected $want"; echo "$out"; exit 1
fi
if [[ -n "$pattern" && "$out" != *"$pattern"* ]]; then
  echo "output lacks: $pattern"; echo "$out"; exit 1
fi
echo "ok: exit $rc"
