#!/usr/bin/env python3
"""Runs one scenario script headless with a fresh save and checks its dumps.

A scenario NAME.script may carry checks as comment lines:
    #expect DUMP_INDEX PATH OP VALUE
where PATH is a dotted path into the dump's JSON (list items by number), OP is one of
== != > >= < <= contains lacks, and VALUE is JSON (or a bare word taken as text).
Lines "#expect-sql QUERY => ROWS" check the analytics database of the run: ROWS is the JSON list
of the query's rows, each a list of its columns.
A dump's log line saying that a reference is not set fails the scenario.
Lines "#args WORD..." add command line options; {dir} in them is the script's folder. Ads are
off (--ads off) unless those options name --ads, so a scenario of the game is not covered by an ad.
"""
import json
import operator
import os
import sqlite3
import subprocess
import sys
import tempfile

OPS = {"==": operator.eq, "!=": operator.ne, ">": operator.gt, ">=": operator.ge,
       "<": operator.lt, "<=": operator.le, "contains": lambda a, b: b in a, "lacks": lambda a, b: b not in a}


def lookup(obj, path):
    for part in path.split("."):
        if isinstance(obj, list):
            obj = obj[int(part)]
        else:
            obj = obj[part]
    return obj


def main():
    exe, script = sys.argv[1:3]
    extra = []
    here = os.path.dirname(os.path.abspath(script))
    for line in open(script, encoding="utf-8"):
        if line.startswith("#args "):
            extra += [w.replace("{dir}", here) for w in line.split()[1:]]
    if "--ads" not in extra:
        extra += ["--ads", "off"]
    # A save folder of this run alone (or the one given, to look at it afterwards).
    with tempfile.TemporaryDirectory(prefix="mb-scenario-") as tmp:
        save = sys.argv[3] if len(sys.argv) > 3 else tmp
        proc = subprocess.run([exe, "--script", script, "--save-dir", save, "--fresh", "--seed", "1"] + extra,
                              capture_output=True, text=True, timeout=900)
        # The analytics rows the checks ask for, read before the folder goes.
        rows = {}
        db_file = os.path.join(save, "analytics.db")
        for line in open(script, encoding="utf-8"):
            if line.startswith("#expect-sql ") and proc.returncode == 0 and os.path.exists(db_file):
                query = line[len("#expect-sql "):].rsplit("=>", 1)[0]
                db = sqlite3.connect(db_file)
                rows[line] = [list(r) for r in db.execute(query)]
                db.close()
    if proc.returncode != 0:
        print(proc.stdout)
        print(proc.stderr)
        print(f"exit code {proc.returncode}")
        return 1
    dumps = [json.loads(line) for line in proc.stdout.splitlines() if line.startswith("{")]
    failures = 0
    checks = 0
    # A reference a builder left unset says so once where the scenario first reaches it: every
    # scenario, whatever it checks, fails on that line.
    for d in dumps:
        for entry in d.get("log", []):
            if entry.startswith("error: ") and entry.endswith("is not set; the operation does nothing"):
                print(f"FAIL unset reference: {entry}")
                failures += 1
    for line in open(script, encoding="utf-8"):
        if line.startswith("#expect-sql "):
            checks += 1
            want = line.rsplit("=>", 1)[1]
            got = rows.get(line)
            if got != json.loads(want):
                print(f"FAIL {line.strip()}: got {json.dumps(got)}")
                failures += 1
            continue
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
