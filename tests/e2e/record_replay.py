#!/usr/bin/env python3
"""Recordings (--record) replay exactly, survive a kill, and bad recordings are told clearly.

    record_replay.py EXE CASE

Every case works in its own temporary folders.
"""
import json
import os
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SESSION = os.path.join(HERE, "data", "record_session.script")
# Dump fields a replay must reproduce frame for frame (heap, log and analytics are the run's own).
FIELDS = ["frame", "time", "scene", "level", "bonusLevel", "gold", "totalGold", "playerBoard", "enemyBoard",
          "fight", "result", "shown", "store", "bonus"]


def run(exe, args, timeout=300, env=None):
    return subprocess.run([exe, *args], capture_output=True, text=True, timeout=timeout, env=env)


def dumps(stdout):
    out = []
    for line in stdout.splitlines():
        try:
            out.append(json.loads(line))
        except json.JSONDecodeError:
            pass
    return out


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


def with_dumps_at(recording, frames):
    """The recording with `at F` + `dump` put in at each frame (right after its own `at F`)."""
    lines = open(recording, encoding="utf-8").read().splitlines()
    out, pending, past_boot = [], sorted(set(frames)), False
    for line in lines:
        words = line.split()
        if past_boot and words and words[0] in ("at", "expect"):
            at = int(words[1]) if words[0] == "at" else 1 << 60
            while pending and pending[0] < at:
                out += [f"at {pending.pop(0)}", "dump"]
            out.append(line)
            if pending and pending[0] == at:
                pending.pop(0)
                out.append("dump")
            continue
        if words == ["boot"]:
            past_boot = True
        out.append(line)
    for f in pending:
        out += [f"at {f}", "dump"]
    return "\n".join(out) + "\n"


def replay(exe, tmp, text, name="replay", extra=()):
    path = os.path.join(tmp, name + ".script")
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    save = os.path.join(tmp, name + "-save")
    return run(exe, ["--script", path, "--save-dir", save, *extra])


def compare(original, replayed):
    if len(original) != len(replayed):
        fail(f"{len(original)} dumps recorded, {len(replayed)} replayed")
    for a, b in zip(original, replayed):
        for k in FIELDS:
            if a.get(k) != b.get(k):
                fail(f"frame {a['frame']}: {k} differs: {json.dumps(a.get(k))[:300]} != {json.dumps(b.get(k))[:300]}")


def record(exe, tmp, script, extra=()):
    rec = os.path.join(tmp, "session.rec")
    r = run(exe, ["--script", script, "--record", rec, "--save-dir", os.path.join(tmp, "save"), "--fresh", *extra])
    if r.returncode != 0:
        fail(f"recorded run: rc {r.returncode}: {r.stderr[-500:]}")
    return rec, dumps(r.stdout)


def case_exact(exe, tmp):
    rec, original = record(exe, tmp, SESSION, ["--ads", "fill"])
    if len(original) < 10:
        fail(f"only {len(original)} dumps along the session")
    r = replay(exe, tmp, with_dumps_at(rec, [d["frame"] for d in original]))
    if r.returncode != 0:
        fail(f"replay rc {r.returncode}: {r.stderr[-500:]}")
    compare(original, dumps(r.stdout))
    print(f"{len(original)} dumps equal, last at frame {original[-1]['frame']}")


def case_pad(exe, tmp):
    """A game pad session (buy, merge, a popup closed, a fight) replays with its cursor."""
    rec, original = record(exe, tmp, os.path.join(HERE, "pad_session.script"), ["--ads", "off"])
    lines = open(rec, encoding="utf-8").read()
    if "pad button a down" not in lines or "pad count 1" not in lines:
        fail("the recording holds no pad events")
    r = replay(exe, tmp, with_dumps_at(rec, [d["frame"] for d in original]))
    if r.returncode != 0:
        fail(f"replay rc {r.returncode}: {r.stderr[-500:]}")
    replayed = dumps(r.stdout)
    compare(original, replayed)
    for a, b in zip(original, replayed):
        if a.get("pad") != b.get("pad"):
            fail(f"frame {a['frame']}: pad differs: {a.get('pad')} != {b.get('pad')}")
    print(f"{len(original)} dumps equal, last at frame {original[-1]['frame']}")


def case_kill(exe, tmp):
    """A shown session killed with SIGKILL mid-fight: its recording replays up to the kill."""
    rec = os.path.join(tmp, "killed.rec")
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen")
    # Shown at the recorded pace, so the kill lands inside the fight.
    script = os.path.join(tmp, "paced.script")
    with open(script, "w") as f:
        f.write("speed 1\n" + open(SESSION).read())
    p = subprocess.Popen([exe, "--script", script, "--window", "--record", rec, "--save-dir",
                          os.path.join(tmp, "save"), "--fresh", "--ads", "fill"],
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
    deadline = time.time() + 240
    # The first fight starts at the first `click startBtn`; kill a second of frames into it.
    started_at = None
    while time.time() < deadline and p.poll() is None:
        text = open(rec, encoding="utf-8").read() if os.path.exists(rec) else ""
        lines = text.splitlines()
        if started_at is None and "click startBtn" in lines:
            started_at = max(int(l.split()[1]) for l in lines[:lines.index("click startBtn")] if l.startswith("at "))
        if started_at is not None:
            ats = [int(l.split()[1]) for l in lines if l.startswith("at ")]
            if ats and ats[-1] >= started_at + 60:
                p.send_signal(signal.SIGKILL)
                break
        time.sleep(0.05)
    p.wait(timeout=30)
    if p.returncode != -signal.SIGKILL:
        fail(f"the session was not killed mid-fight (rc {p.returncode})")
    text = open(rec, encoding="utf-8").read()
    if not text.endswith("\n") or "expect " in text:
        fail("the killed recording should end on a whole line and hold no expectations")
    last = max(int(l.split()[1]) for l in text.splitlines() if l.startswith("at "))
    r = replay(exe, tmp, text + "dump\n")
    if r.returncode != 0:
        fail(f"replay of the killed recording: rc {r.returncode}: {r.stderr[-500:]}")
    end = dumps(r.stdout)[-1]
    # (a last direct command steps its own frame)
    if end["frame"] not in (last, last + 1) or not end["fight"]["started"] or end["fight"]["ended"]:
        fail(f"replay ended at frame {end['frame']} (recorded up to {last}), fight {end['fight']['started']}")
    print(f"killed at frame {last}, {last - started_at} frames into the fight; replayed to it")


def case_crash(exe, tmp):
    """A deliberate crash writes a report folder with all its parts; a second crash a second."""
    save = os.path.join(tmp, "save")
    script = os.path.join(tmp, "crash.script")
    env = dict(os.environ, MERGE_BATTLE_CRASH_TEST="1")
    made = []
    for kind in ("segv", "throw"):
        with open(script, "w") as f:
            f.write(f"set coin str:77\nwait 1\ncrash {kind}\n")
        r = run(exe, ["--script", script, "--save-dir", save, "--record", os.path.join(tmp, "c.rec")], env=env)
        if r.returncode == 0:
            fail(f"crash {kind} exited 0")
        reports = sorted(d for d in os.listdir(os.path.join(save, "reports")) if d.startswith("report-"))
        if len(reports) != len(made) + 1:
            fail(f"after crash {kind}: reports {reports}")
        new = [d for d in reports if d not in made][0]
        made.append(new)
        folder = os.path.join(save, "reports", new)
        if folder not in r.stderr:
            fail(f"the crash did not tell the report's path: {r.stderr[-300:]}")
        parts = sorted(os.listdir(folder))
        if parts != ["about.txt", "log.txt", "prefs.db", "recording.script"]:
            fail(f"report parts: {parts}")
        about = open(os.path.join(folder, "about.txt")).read()
        rec = open(os.path.join(folder, "recording.script")).read()
        if "why: " not in about or "--seed" not in about or "set coin str:77" not in rec:
            fail(f"report content: {about!r}")
        home = os.path.expanduser("~")
        for name in parts:
            data = open(os.path.join(folder, name), "rb").read()
            if home != "/" and home.encode() in data:
                fail(f"{name} names the home folder")
    # F8 writes one too, from anywhere, beside the older ones.
    with open(script, "w") as f:
        f.write("scene Main\nframes 3\nkey f8\nkey f8\n")
    r = run(exe, ["--script", script, "--save-dir", save])
    reports = sorted(d for d in os.listdir(os.path.join(save, "reports")) if d.startswith("report-"))
    if r.returncode != 0 or len(reports) != len(made) + 2 or r.stderr.count("a problem report is in") != 2:
        fail(f"F8: rc {r.returncode}, reports {reports}, {r.stderr[-300:]}")
    print("reports:", reports)


def case_options(exe, tmp):
    """Recordings made in another window shape, offline and with ads filling replay as made."""
    shapes = {
        "landscape": ["--width", "960", "--height", "540", "--ads", "off"],
        "offline": ["--offline", "--ads", "off"],
        "ads": ["--ads", "fill"],
    }
    for name, extra in shapes.items():
        sub = os.path.join(tmp, name)
        os.makedirs(sub)
        rec, original = record(exe, sub, SESSION if name == "ads" else os.path.join(HERE, "buy_merge.script"), extra)
        head = open(rec).read().split("boot\n")[0]
        for word in extra:
            if word not in head:
                fail(f"{name}: the head lacks {word}: {head}")
        # Replayed with no options of its own.
        r = replay(exe, sub, with_dumps_at(rec, [d["frame"] for d in original]))
        if r.returncode != 0:
            fail(f"{name}: replay rc {r.returncode}: {r.stderr[-500:]}")
        compare(original, dumps(r.stdout))
        if name == "landscape" and dumps(r.stdout)[0]["screen"] != [960, 540]:
            fail("the landscape replay did not take the recorded size")
    print("replayed:", ", ".join(shapes))


def case_bad(exe, tmp):
    rec, _ = record(exe, tmp, os.path.join(HERE, "buy_merge.script"), ["--ads", "off"])
    text = open(rec).read()
    lines = text.splitlines()
    # Another content checksum, another version: one warning line each, and the replay goes on.
    for field, value in (("content", "0000000000000000"), ("version", "9.9")):
        other = [l if not l.startswith("recorded ") else
                 " ".join(w if i == 0 or l.split()[i - 1] != field else value for i, w in enumerate(l.split()))
                 for l in lines]
        r = replay(exe, tmp, "\n".join(other) + "\n", "other-" + field)
        warnings = [l for l in r.stderr.splitlines() if "warning:" in l]
        if r.returncode != 0 or len(warnings) != 1 or field not in warnings[0] or ":3: warning" not in warnings[0]:
            fail(f"another {field}: rc {r.returncode}, warnings {warnings}")
    # Truncated inside a line: the file and the line are named, exit code 2.
    cut = next(i for i, l in enumerate(lines) if l.startswith("pointer move"))
    truncated = "\n".join(lines[:cut] + [lines[cut][:10]])
    r = replay(exe, tmp, truncated, "truncated")
    if r.returncode != 2 or f"truncated.script:{cut + 1}:" not in r.stderr:
        fail(f"truncated: rc {r.returncode}: {r.stderr}")
    # Damaged: a line of garbage.
    damaged = lines[:cut] + ["\x01\x02garbage"] + lines[cut:]
    r = replay(exe, tmp, "\n".join(damaged) + "\n", "damaged")
    if r.returncode != 2 or f"damaged.script:{cut + 1}: unknown command" not in r.stderr:
        fail(f"damaged: rc {r.returncode}: {r.stderr}")
    # An `at` in the past is refused.
    ats = [i for i, l in enumerate(lines) if l.startswith("at ")]
    past = lines[:ats[-2] + 1] + ["at 3"] + lines[ats[-2] + 1:]
    r = replay(exe, tmp, "\n".join(past) + "\n", "past")
    if r.returncode != 2 or f"past.script:{ats[-2] + 2}: frame 3 is in the past" not in r.stderr:
        fail(f"at in the past: rc {r.returncode}: {r.stderr}")
    # A replay that goes another way stops at the first differing expectation, exit code 3.
    changed = [l.replace("expect gold ", "expect gold 1") if l.startswith("expect gold ") else l for l in lines]
    r = replay(exe, tmp, "\n".join(changed) + "\n", "differs")
    line = next(i for i, l in enumerate(changed) if l.startswith("expect gold ")) + 1
    if r.returncode != 3 or f"differs.script:{line}: differs from the recording: gold" not in r.stderr:
        fail(f"a different state: rc {r.returncode}: {r.stderr}")
    print("bad recordings told")


def case_tool(exe, tmp):
    """merge-battle-tools replay: the verdict, --until, a page of pictures, the first difference."""
    tools = os.path.join(os.path.dirname(os.path.abspath(exe)), "merge-battle-tools")
    rec, _ = record(exe, tmp, os.path.join(HERE, "buy_merge.script"), ["--ads", "off"])
    page = os.path.join(tmp, "page.html")
    r = run(tools, ["replay", rec, "--shots", "100", "--html", page])
    if r.returncode != 0 or "the state is the recorded one" not in r.stdout:
        fail(f"replay tool: rc {r.returncode}: {r.stdout} {r.stderr[-400:]}")
    html = open(page).read()
    frames = [int(x.split('"')[0]) for x in html.split('data-frame="')[1:]]
    if not frames or frames != list(range(100, 100 * len(frames) + 1, 100)) or html.count("data:image/png;base64,") != len(frames):
        fail(f"page: frames {frames}, {html.count('data:image/png')} pictures")
    if "src=\"http" in html or "<script src" in html or "<link" in html:
        fail("the page reaches outside itself")
    r = run(tools, ["replay", rec, "--until", "150"])
    if r.returncode != 0 or "replayed up to frame 150" not in r.stdout:
        fail(f"--until: rc {r.returncode}: {r.stdout}")
    lines = open(rec).read().splitlines()
    line = next(i for i, l in enumerate(lines) if l.startswith("expect gold ")) + 1
    lines[line - 1] = "expect gold 123456"
    bad = os.path.join(tmp, "bad.rec")
    open(bad, "w").write("\n".join(lines) + "\n")
    r = run(tools, ["replay", bad])
    if r.returncode != 3 or f"bad.rec:{line}: differs from the recording: gold: expected 123456" not in r.stderr:
        fail(f"difference: rc {r.returncode}: {r.stderr[-400:]}")
    print(f"page of {len(frames)} pictures; --until and the first difference told")


CASES = {"pad": case_pad, "tool": case_tool, "exact": case_exact, "kill": case_kill, "crash": case_crash, "options": case_options, "bad": case_bad}

if __name__ == "__main__":
    exe, case = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as tmp:
        CASES[case](exe, tmp)
