#!/usr/bin/env bash
# expect.sh RC PATTERN COMMAND...: the command exits with RC and its output contains PATTERN.
set -u
want=$1; pattern=$2; shift 2
out=$("$@" 2>&1); rc=$?
if [[ $rc -ne $want ]]; then
  echo "exit code $rc, expected $want"; echo "$out"; exit 1
fi
if [[ -n "$pattern" && "$out" != *"$pattern"* ]]; then
  echo "output lacks: $pattern"; echo "$out"; exit 1
fi
echo "ok: exit $rc"
