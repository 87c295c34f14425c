#!/usr/bin/env python3
"""Runs one scenario script headless with a fresh save and checks its dumps.

A scenario NAME.script may carry checks as comment lines:
    #expect DUMP_INDEX PATH OP VALUE
where PATH is a dotted path into the dump's JSON (list items by number), OP is one of
== != > >= < <= contains, and VALUE is JSON (or a bare word taken as text).
"""
import json
import operator
import subprocess
import sys
import tempfile

OPS = {"==": operator.eq, "!=": operator.ne, ">": operator.gt, ">=": operator.ge,
       "<": operator.lt, "<=": operator.le, "contains": lambda a, b: b in a}


def lookup(obj, path):
    for part in path.split("."):
        if isinstance(obj, list):
            obj = obj[int(part)]
        else:
            obj = obj[part]
    return obj


def main():
    exe, script = sys.argv[1:3]
    # A save folder of this run alone (or the one given, to look at it afterwards).
    with tempfile.TemporaryDirectory(prefix="mb-scenario-") as tmp:
        save = sys.argv[3] if len(sys.argv) > 3 else tmp
        proc = subprocess.run([exe, "--script", script, "--save-dir", save, "--fresh", "--seed", "1"],
                              capture_output=True, text=True, timeout=900)
    if proc.returncode != 0:
        print(proc.stdout)
        print(proc.stderr)
        print(f"exit code {proc.returncode}")
        return 1
    dumps = [json.loads(line) for line in proc.stdout.splitlines() if line.startswith("{")]
    failures = 0
    checks = 0
    for line in open(script, encoding="utf-8"):
        if not line.startswith("#expect "):
            continue
        checks += 1
        _, index, path, op, value = line.strip().split(" ", 4)
        try:
            want = json.loads(value)
        except json.JSONDecodeError:
            want = value
        try:
            got = lookup(dumps[int(index)], path)
        except (IndexError, KeyError, ValueError) as e:
            print(f"FAIL {line.strip()}: missing ({e!r})")
            failures += 1
            continue
        if not OPS[op](got, want):
            print(f"FAIL {line.strip()}: got {json.dumps(got)}")
            failures += 1
    print(f"{checks - failures} passed, {failures} failed")
    if failures:
        for i, d in enumerate(dumps):
            print(i, json.dumps(d)[:2000])
    return 1 if failures or checks == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
