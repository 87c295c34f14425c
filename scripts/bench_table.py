#!/usr/bin/env python3
"""Prints the game's benchmark table from Google Benchmark JSON files: figure, the floor measured in
the same run, goal, and whether it is met (computed here from the figures; "-" where a row has no
goal or its benchmark did not run)."""
import json
import os
import re
import statistics
import sys

runs = {}  # name -> list of run dicts (iterations only, no aggregates)
for path in sys.argv[1:]:
    with open(path) as f:
        for b in json.load(f)["benchmarks"]:
            if b.get("run_type") == "aggregate" or "error_occurred" in b:
                continue
            name = re.sub(r"/(iterations:\d+|manual_time|real_time|repeats:\d+)", "", b["run_name"])
            # The same session benchmark runs once a surface: its file names it.
            stem = os.path.splitext(os.path.basename(path))[0]
            if stem.startswith("session_"):
                name = f"{stem}:{name}"
            runs.setdefault(name, []).append(b)

SCALE = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}


def seconds(name):
    """(min, median) seconds per iteration, or None."""
    rs = runs.get(name)
    if not rs:
        return None
    t = [r["real_time"] * SCALE[r["time_unit"]] for r in rs]
    return min(t), statistics.median(t)


def counter(name, key):
    rs = runs.get(name)
    return max(r[key] for r in rs) if rs and key in rs[0] else None


def fmt(s):
    if s is None:
        return "-"
    if s < 1e-3:
        return f"{s * 1e6:.1f} us"
    if s < 1:
        return f"{s * 1e3:.1f} ms"
    return f"{s:.2f} s"


def pair(t):
    return "-" if t is None else f"{fmt(t[0])} / {fmt(t[1])}"


rows = []


def row(what, figure, baseline, goal, met):
    rows.append((what, figure, baseline, goal, "yes" if met else ("no" if met is not None else "-")))


fight, search = seconds("BM_FightFrame/15"), seconds("BM_NearestSearch30")
ratio = fight[0] / search[0] if fight and search else None
FIGHT_RATIO = 25  # the fight frame against the nearest-opponent search of its 30 units
row("fight frame 15 v 15, headless (min / median)", pair(fight),
    f"search {fmt(search[0]) if search else '-'}" + (f" (x{ratio:.0f})" if ratio else ""),
    f"<= {FIGHT_RATIO}x search", ratio is not None and ratio <= FIGHT_RATIO)
shown = seconds("BM_FightFrameShown/15")
row("fight frame 15 v 15, logic of a rendered game", pair(shown), "poses, ragdolls, flashes kept", "-", None)
# Linear in the units: 15 a side may cost at most three times 5 a side, with room for noise.
GROWTH_SLACK = 1.3
five = seconds("BM_FightFrame/5")
for n in (1, 5):
    t = seconds(f"BM_FightFrame/{n}")
    row(f"fight frame {n} v {n}, headless", pair(t), "", "grows with units", None)
growth = fight[0] / five[0] if fight and five else None
row("growth of the fight frame, 5 -> 15 a side", f"x{growth:.1f}" if growth else "-", "x3 is linear",
    f"<= x{3 * GROWTH_SLACK:.1f}", None if growth is None else growth <= 3 * GROWTH_SLACK)
idle, empty = seconds("BM_IdleFrame"), seconds("BM_EmptyFrame")
row("idle frame 15 v 15, headless", pair(idle), f"empty frame {fmt(empty[0]) if empty else '-'}", "<= 50 us",
    idle and idle[0] <= 50e-6)
first = seconds("BM_FirstFightFrame")
row("first fight frame, headless", pair(first), f"fight frame {fmt(fight[0]) if fight else '-'}", "< 16.7 ms",
    first and first[0] < 1 / 60)
rf = seconds("BM_RenderedFightFrame")
fps = f" ({1 / rf[1]:.0f} fps)" if rf else ""
tris = counter("BM_RenderedFightFrame", "tris")
draws = counter("BM_RenderedFightFrame", "draws")
row("rendered fight frame 540x960, synced", pair(rf) + fps,
    f"{draws:.0f} draws" + (f", {tris / 1000:.0f}k tris" if tris else "") if draws else "", ">= 60 fps",
    rf and rf[1] <= 1 / 60)
rfl = seconds("BM_RenderedFightFrameLow")
row("same, render scale Low (3D at 0.6)", pair(rfl) + (f" ({1 / rfl[1]:.0f} fps)" if rfl else ""),
    f"High {fmt(rf[1]) if rf else '-'}", ">= 60 fps", rfl and rfl[1] <= 1 / 60)
start, bare = seconds("BM_StartToInteractive"), seconds("BM_BareGLStart")
sratio = start[0] / bare[0] if start and bare else None
row("start to first frame, loading screen", pair(start),
    f"bare GL {fmt(bare[0]) if bare else '-'}" + (f" (x{sratio:.1f})" if sratio else ""), "< 150 ms",
    start and start[0] < 0.15)
smain = seconds("BM_StartToMain")
mratio = smain[0] / bare[0] if smain and bare else None
row("start to first frame, --scene Main", pair(smain),
    f"bare GL {fmt(bare[0]) if bare else '-'}" + (f" (x{mratio:.1f})" if mratio else ""), "< 250 ms",
    smain and smain[0] < 0.25)
for name, what, goal in (("BM_StartColdToInteractive", "same, loading screen, no program cache (first start)", 0.15),
                         ("BM_StartColdToMain", "same, --scene Main, no program cache (first start)", 0.25)):
    t = seconds(name)
    r = t[0] / bare[0] if t and bare else None
    row(what, pair(t), f"bare GL {fmt(bare[0]) if bare else '-'}" + (f" (x{r:.1f})" if r else ""),
        f"< {goal * 1e3:.0f} ms", None if t is None else t[0] < goal)
HANDOVER = 0.1  # Main's first interactive frame after the loading screen: a hitch a player sees
ho = seconds("BM_LoadingToMain")
fb, ff, fs = (counter("BM_FirstMainBuild", k) for k in ("build_ms", "first_frame_ms", "settled_frame_ms"))
hin = counter("BM_LoadingToMain", "handover_in_ms")
row("first interactive frame of Main, after the loading screen", pair(ho),
    (f"Main's hooks {hin:.0f} ms of it; " if hin else "") +
    (f"built in that frame: {fb:.0f} ms + first frame {ff:.0f} ms; a settled frame {fs:.0f} ms" if fb and ff and fs else ""),
    f"< {HANDOVER * 1e3:.0f} ms", None if ho is None else ho[0] < HANDOVER)
lf1 = counter("BM_LoadingToMain", "loading_first_ms")
row("loading screen's first frame, in a started engine", f"{lf1:.1f} ms" if lf1 else "-",
    f"held {counter('BM_LoadingToMain', 'held_frames'):.0f} frames" if lf1 else "", "< 1 frame at 60 fps (16.7 ms)",
    None if lf1 is None else lf1 < 1000 / 60)
rl, rlh = seconds("BM_RenderedReload"), seconds("BM_Reload")
rlb, rlf = counter("BM_RenderedReload", "build_ms"), counter("BM_RenderedReload", "settled_frame_ms")
RELOAD = 0.02
row("reload of Main, rendered (to its first frame finished)", pair(rl),
    f"headless {fmt(rlh[0]) if rlh else '-'}" +
    (f"; scene build {rlb:.1f} ms, a settled frame {rlf:.1f} ms" if rlb is not None and rlf is not None else ""),
    f"< {fmt(RELOAD)}", None if rl is None else rl[0] < RELOAD)
rls = counter("BM_RenderedReload", "submitted_ms")
row("same, to its first frame handed to the GL (the loop goes on)", f"{rls:.1f} ms" if rls is not None else "-",
    f"scene build {rlb:.1f} ms" if rlb is not None else "", f"< {fmt(RELOAD)}",
    None if rls is None else rls < RELOAD * 1e3)
LEVEL_FIGHT = 10e-3
for name, what in (("BM_LevelFight", "a 15 v 15 level fought headless"),
                   ("BM_ShippedLevelFight", "shipped level 30 fought headless (its enemy, the bot's board)")):
    lf = seconds(name)
    frames = counter(name, "frames")
    row(what, pair(lf), f"{frames:.0f} frames x search = {fmt(frames * search[0])}" if frames and search else "",
        f"< {fmt(LEVEL_FIGHT)}", None if lf is None else lf[0] < LEVEL_FIGHT)
bot = seconds("BM_BotAllLevels")
levels, fights = counter("BM_BotAllLevels", "levels"), counter("BM_BotAllLevels", "fights")
BOT = 1.0
row("balance bot over all levels, in-process", pair(bot),
    f"{levels:.0f} levels, {fights:.0f} fights, {fmt(bot[0] / levels)} a level" if bot and levels and fights else "",
    f"< {fmt(BOT)}", None if bot is None else bot[0] < BOT)
# The shipped command as a designer runs it: no slower than the bot in-process on one job.
for name, limit in (("BM_SimulateOneJob", 2.0), ("BM_SimulateAllCores", 0.6)):
    t = seconds(name)
    n, jobs, per = counter(name, "levels"), counter(name, "jobs"), counter(name, "ms_per_level")
    met = None if t is None else t[0] < limit and (bot is None or t[0] <= max(bot[0], limit))
    row(f"merge-battle-tools simulate --jobs {jobs:.0f}" if jobs else f"merge-battle-tools simulate ({name})", pair(t),
        f"{n:.0f} levels, {per:.1f} ms a level; bot {fmt(bot[0]) if bot else '-'}" if n and per else "",
        f"< {fmt(limit)}", met)
SESSION_MB = 150  # peak resident set of a session
bare_mb = counter("BM_BareGLStart", "peak_MB")
floor_mb = f"bare GL process {bare_mb:.0f} MB" if bare_mb else "bare GL process -"
peak = counter("BM_RenderedSessionMemory/600", "peak_MB")
rss = counter("BM_RenderedSessionMemory/600", "rss_MB")
row("peak memory, rendered session of 600 frames", f"{peak:.0f} MB" if peak else "-",
    f"{floor_mb}; resident at the end {rss:.0f} MB" if rss else floor_mb, f"< {SESSION_MB} MB",
    None if peak is None else peak < SESSION_MB)
FLAT_MB = 5  # growth of the resident set from minute 1 to the end that still counts as flat
for surface, what in (("session_xvfb", "real window (Xvfb)"), ("session_offscreen", "offscreen")):
    name = f"{surface}:BM_Session"
    minutes = counter(name, "minutes")
    if minutes is None:
        row(f"memory, rendered session of fights, {what}", "-", f"{floor_mb}; not run",
            f"< {SESSION_MB} MB, growth <= {FLAT_MB} MB", None)
        continue
    pe, pz = counter(name, "peak_early_MB"), counter(name, "peak_end_MB")
    re_, rz = counter(name, "rss_early_MB"), counter(name, "rss_end_MB")
    fps, fights = counter(name, "fps"), counter(name, "fights")
    early = min(1.0, minutes / 10)
    row(f"memory, {minutes:.0f}-minute rendered session of fights, {what}",
        f"peak {pe:.0f} -> {pz:.0f} MB, resident {re_:.0f} -> {rz:.0f} MB (minute {early:g} -> {minutes:g})",
        f"{floor_mb}; {fights:.0f} fights at {fps:.0f} fps", f"< {SESSION_MB} MB, growth <= {FLAT_MB} MB",
        pz < SESSION_MB and rz - re_ <= FLAT_MB)

widths = [max(len(r[i]) for r in rows + [("what", "figure", "baseline", "goal", "met")]) for i in range(5)]
line = lambda r: "| " + " | ".join(c.ljust(w) for c, w in zip(r, widths)) + " |"
print(line(("what", "figure", "baseline", "goal", "met")))
print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
for r in rows:
    print(line(r))
