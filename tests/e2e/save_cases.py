#!/usr/bin/env python3
"""The save as a player's machine treats it: kills, signals, damage, permissions and links.

    save_cases.py EXE CASE

Every case works in its own temporary folder.
"""
import json
import os
import random
import signal
import sqlite3
import stat
import subprocess
import sys
import tempfile
import time


def run(exe, save, script_text, tmp, extra=(), timeout=120):
    script = os.path.join(tmp, "s.script")
    with open(script, "w", encoding="utf-8") as f:
        f.write(script_text)
    return subprocess.run([exe, "--script", script, "--save-dir", save, "--seed", "1", *extra],
                          capture_output=True, text=True, timeout=timeout)


def dumps(stdout):
    out = []
    for line in stdout.splitlines():
        try:
            out.append(json.loads(line))
        except json.JSONDecodeError:
            pass  # a line cut by the kill
    return out


def damage_index(path):
    """Garbage over the key index: rows still read, writes fail as malformed."""
    db = sqlite3.connect(path)
    page = db.execute("SELECT rootpage FROM sqlite_master WHERE name='sqlite_autoindex_prefs_1'").fetchone()[0]
    size = db.execute("PRAGMA page_size").fetchone()[0]
    db.close()
    with open(path, "r+b") as f:
        f.seek((page - 1) * size)
        f.write(b"\x5a" * size)


def damage_bytes(path):
    with open(path, "r+b") as f:
        f.seek(0)
        f.write(b"not a store any more" * 4)


class Failure(Exception):
    pass


def expect(cond, what):
    if not cond:
        raise Failure(what)


def case_kill(exe, tmp):
    """Sessions killed at random moments, some on a damaged store, restarted on the same save:
    every value a dump showed committed is there, and the save opens."""
    save = os.path.join(tmp, "save")
    rng = random.Random(int(os.environ.get("KILL_SEED", "7")))
    # Each cycle commits `progress` (set saves at once), shows it, and plays a little.
    cycle = "set progress {n}\ndump\nclick buyUnitBtn{b}\nframes 3\n"
    committed = 0
    trials = 30
    for trial in range(trials):
        damaged = trial % 5 == 4 and os.path.exists(os.path.join(save, "prefs.db"))
        if damaged and trial % 10 == 4:
            damage_index(os.path.join(save, "prefs.db"))  # readable: every value is carried over
        elif damaged:
            damage_bytes(os.path.join(save, "prefs.db"))  # unreadable: set aside, the game starts afresh
            committed = 0
        lines = "".join(cycle.format(n=committed + 1 + i, b=i % 2) for i in range(400))
        script = os.path.join(tmp, f"kill{trial}.script")
        with open(script, "w", encoding="utf-8") as f:
            f.write("set coin str:100000000\n" + lines)
        proc = subprocess.Popen([exe, "--script", script, "--save-dir", save, "--seed", str(trial)],
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        time.sleep(rng.uniform(0.02, 0.35))
        proc.send_signal(signal.SIGKILL)
        out, _ = proc.communicate()
        shown = [d["store"].get("progress") for d in dumps(out) if "store" in d]
        shown = [v for v in shown if isinstance(v, int)]
        if shown:
            committed = max(committed, shown[-1])
        check = run(exe, save, "dump\n", tmp)
        expect(check.returncode == 0, f"trial {trial}: restart failed: {check.stderr.strip()}")
        d = dumps(check.stdout)[0]
        progress = d["store"].get("progress", 0)
        expect(committed <= progress <= committed + 1,
               f"trial {trial}{' (damaged)' if damaged else ''}: progress {progress}, last shown {committed}")
        board = d["playerBoard"]
        expect(len(board) == 45 and board.isdigit(), f"trial {trial}: board {board!r}")
        expect(isinstance(d["gold"], int) and d["gold"] >= 0, f"trial {trial}: gold {d['gold']!r}")
        committed = progress
    copies = sum(1 for n in os.listdir(save) if ".broken-" in n and not n.endswith("-journal"))
    expect(copies >= trials // 5 - 1, f"only {copies} damaged stores kept aside")
    return f"{trials} kills, last progress {committed}, {copies} copies aside"


def case_set_aside_in_script_mode(exe, tmp):
    save = os.path.join(tmp, "save")
    os.makedirs(save)
    with open(os.path.join(save, "prefs.db"), "wb") as f:
        f.write(b"\x00garbage" * 100)
    p = run(exe, save, "dump\n", tmp)
    expect(p.returncode == 0, p.stderr)
    expect("kept as" in p.stderr, "the set-aside line is missing: " + p.stderr)
    expect(sum(1 for n in os.listdir(save) if ".broken-" in n) == 1, str(os.listdir(save)))
    return "told"


def case_private(exe, tmp):
    save = os.path.join(tmp, "new", "save")
    p = run(exe, save, "set coin str:5\n", tmp)
    expect(p.returncode == 0, p.stderr)
    expect(stat.S_IMODE(os.stat(save).st_mode) == 0o700, oct(os.stat(save).st_mode))
    for name in os.listdir(save):
        mode = stat.S_IMODE(os.stat(os.path.join(save, name)).st_mode)
        expect(mode & 0o077 == 0, f"{name} is {oct(mode)}")
    return "0700/0600"


def case_probe_link(exe, tmp):
    save = os.path.join(tmp, "save")
    os.makedirs(save)
    victim = os.path.join(tmp, "victim")
    os.symlink(victim, os.path.join(save, ".write-test"))
    p = run(exe, save, "dump\n", tmp)
    expect(p.returncode == 0, p.stderr)
    expect(not os.path.exists(victim), "the write probe followed a link")
    return "not followed"


def case_stop_signals(exe, tmp):
    """SIGTERM, SIGINT, SIGHUP and SIGQUIT end a session as closing the window does: the store is saved."""
    for sig in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP, signal.SIGQUIT):
        save = os.path.join(tmp, f"save-{sig}")
        script = os.path.join(tmp, "long.script")
        with open(script, "w", encoding="utf-8") as f:
            f.write("set coin str:1\nwait 3000\n")
        proc = subprocess.Popen([exe, "--script", script, "--save-dir", save],
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        time.sleep(0.5)
        proc.send_signal(sig)
        try:
            _, err = proc.communicate(timeout=20)
        except subprocess.TimeoutExpired:
            proc.kill()
            raise Failure(f"signal {sig} did not stop the session")
        expect(proc.returncode == 0, f"signal {sig}: exit {proc.returncode}: {err}")
        # The level-1 merged flags are written at start-up and never committed on their own.
        keys = [r[0] for r in sqlite3.connect(os.path.join(save, "prefs.db")).execute("SELECT key FROM prefs")]
        expect(any(k.startswith("has_merged_") for k in keys), f"signal {sig}: the store was not saved: {keys}")
    return "saved"


def case_fresh_past_loading(exe, tmp):
    """A first launch straight into a game scene: the scene's own writes (the bonus browser's
    level, the bonus mode's state) come after the first-launch defaults, so the new save is clean."""
    defaults = {"is_init_once": 1, "current_game_level": 0, "coin": "0", "total_coin_earned": "0",
                "bought_melee": 1, "bought_range": 1}
    for scene in ("Main", "Bonus", "Intro"):
        save = os.path.join(tmp, scene)
        p = run(exe, save, "wait 0.5\ndump\n", tmp, ("--fresh", "--ads", "off", "--scene", scene))
        expect(p.returncode == 0, f"{scene}: exit {p.returncode}: {p.stderr.strip()}")
        d = dumps(p.stdout)[0]
        faults = [line for line in d["log"] if "damaged" in line or line.startswith(("error", "warning"))]
        expect(not faults, f"{scene}: {faults}")
        expect(not any(".broken-" in n for n in os.listdir(save)), f"{scene}: set aside: {os.listdir(save)}")
        got = {k: d["store"].get(k) for k in defaults}
        expect(got == defaults, f"{scene}: store {got}")
    return "clean"


CASES = {
    "kill": case_kill,
    "set_aside_in_script_mode": case_set_aside_in_script_mode,
    "private": case_private,
    "probe_link": case_probe_link,
    "stop_signals": case_stop_signals,
    "fresh_past_loading": case_fresh_past_loading,
}


def main():
    exe, name = sys.argv[1:3]
    with tempfile.TemporaryDirectory(prefix="mb-e2e-") as tmp:
        try:
            print(name, CASES[name](exe, tmp))
        except Failure as e:
            print(f"FAIL {name}: {e}")
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
