#!/usr/bin/env python3
"""Every phone shape: at each size the HUD's buttons lie inside the screen, over no player slot
and over no other button, and every slot of both boards is on screen. Checked before the fight
(a full board, the buy and fight buttons) and on the win screen (its buttons must fit too).

    screen_shapes.py EXE [WORKDIR]   (a temporary folder of this run alone by default)
"""
import json
import os
import subprocess
import sys

from tally import Tally, run_with_work_folder

SIZES = [(540, 960), (540, 1170), (360, 800), (1080, 2340), (960, 540)]
SCRIPT = """\
set tut_first_fight 1
set tut_first_buy_unit 1
set tut_second_buy_unit 1
set tut_first_merge 1
set is_init_once 1
set current_game_level 12
set latest_new_environment 10
set latest_rate_level 13
set player_board str:110110110110110010010010010010010010010010000
wait 7
scene Main
frames 5
dump
click startBtn
wait 20
dump
"""


def inside(rect, w, h):
    x, y, rw, rh = rect
    return x >= -0.5 and y >= -0.5 and x + rw <= w + 0.5 and y + rh <= h + 0.5


def overlap(a, b):
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


def covers(rect, point):
    x, y, rw, rh = rect
    return x <= point[0] <= x + rw and y <= point[1] <= y + rh


def run_all(exe, work):
    os.makedirs(work, exist_ok=True)
    script = os.path.join(work, "shapes.script")
    with open(script, "w", encoding="utf-8") as f:
        f.write(SCRIPT)
    tally = Tally()
    check = tally.check

    for w, h in SIZES:
        proc = subprocess.run([exe, "--script", script, "--ads", "off", "--save-dir", os.path.join(work, f"save-{w}x{h}"),
                               "--fresh", "--seed", "1", "--width", str(w), "--height", str(h)],
                              capture_output=True, text=True, timeout=600)
        check(proc.returncode == 0, f"{w}x{h}: exit {proc.returncode}: {proc.stderr.strip()}")
        dumps = [json.loads(line) for line in proc.stdout.splitlines() if line.startswith("{")]
        check(len(dumps) == 2, f"{w}x{h}: {len(dumps)} dumps")
        if len(dumps) != 2:
            continue
        prep, result = dumps
        check(prep["screen"] == [w, h], f"{w}x{h}: screen {prep['screen']}")
        check({"buyUnitBtn0", "buyUnitBtn1", "startBtn"} <= set(prep["buttons"]),
              f"{w}x{h}: HUD buttons missing: {sorted(prep['buttons'])}")
        for side in ("player", "enemy"):
            off = [i for i, p in enumerate(prep["slots"][side]) if p is None]
            check(not off, f"{w}x{h}: {side} slots off screen: {off}")
        for dump, state in ((prep, "preparation"), (result, "win screen")):
            for name, rect in dump["buttons"].items():
                check(inside(rect, w, h), f"{w}x{h} {state}: button {name} {rect} leaves the screen")
        names = sorted(prep["buttons"])
        for i, a in enumerate(names):
            for b in names[i + 1:]:
                check(not overlap(prep["buttons"][a], prep["buttons"][b]), f"{w}x{h}: buttons {a} and {b} overlap")
        for name, rect in prep["buttons"].items():
            hit = [i for i, p in enumerate(prep["slots"]["player"]) if p and covers(rect, p)]
            check(not hit, f"{w}x{h}: button {name} covers player slots {hit}")
        check("winResult" in result["shown"] and "claimBtn" in result["buttons"],
              f"{w}x{h}: win screen not shown with its buttons: {result['shown']} {sorted(result['buttons'])}")
    return tally.close()


if __name__ == "__main__":
    sys.exit(run_with_work_folder(run_all))
