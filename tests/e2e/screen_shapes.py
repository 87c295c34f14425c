#!/usr/bin/env python3
"""Every phone shape, every panel and popup. At each size:
- the HUD's buttons lie inside the screen (and the simulated safe area in landscape), over no
  player slot, no unit's level label and no other button; every slot of both boards is on screen;
  the melee buy button stays left of the ranged one (above it when they share a column);
- a full board of level-10 units: every unit and its label on screen, inside its slot's column
  (neighbours in a row never overlap), no two labels overlap;
- each panel and popup (settings, cards, bonus levels, bonus offer, rate prompt, new world, new
  unit, win screen, the tutorial's buy step, the loading screen) fits: its buttons are on screen,
  every shown label's letters stay inside their box and the screen, and nothing is drawn over them;
- Escape closes the top panel or popup; popups show one at a time.

    screen_shapes.py EXE [WORKDIR]   (a temporary folder of this run alone by default)
"""
import json
import os
import subprocess
import sys

from tally import Tally, run_with_work_folder

# Phones both ways, and the desktop's full screens.
SIZES = [(540, 960), (540, 1170), (360, 800), (1080, 2340), (960, 540), (1920, 1080), (2560, 1440)]
LANDSCAPE_INSETS = (48, 0, 48, 0)  # a notch on either side: L, T, R, B pixels

RETURNING = """\
set tut_first_fight 1
set tut_first_buy_unit 1
set tut_second_buy_unit 1
set tut_first_merge 1
set is_init_once 1
"""
LEVEL10_BOARD = "".join("010" if i % 2 == 0 else "110" for i in range(15))

# Each script is one run; every dump names what it shows ("panel"), the checks below read it.
SCRIPTS = {
    "panels": (RETURNING + f"""\
set current_game_level 12
set latest_new_environment 10
set latest_rate_level 13
set player_board str:{LEVEL10_BOARD}
scene Main
frames 5
dump
click settingsBtn
frames 2
dump
key escape
frames 1
click cardsBtn
frames 2
dump
key escape
frames 1
click bonusBtn
frames 2
dump
key escape
frames 1
dump
click startBtn
wait 25
dump
""", ["board", "settingsPanel", "cardsPanel", "bonusPanel", "closed", "winResult"]),
    "popups": (RETURNING + """\
set current_game_level 9
set latest_new_environment 0
set player_board str:000000011000000000000011000000000000000000000
scene Main
frames 5
dump
click bonusOfferCloseBtn
frames 2
dump
key escape
frames 2
dump
drag 7 2
frames 2
dump
key escape
frames 1
set current_game_level 10
scene Main
frames 5
dump
key escape
frames 1
dump
""", ["bonusLevelPopup", "ratePopup", "closed", "mergePanel", "environmentPopup", "closed"]),
    "first": ("""\
frames 10
dump
wait 7
set tut_first_fight 1
scene Main
frames 30
dump
set tut_first_buy_unit 1
set tut_second_buy_unit 1
scene Main
frames 30
dump
""", ["loading", "tutorial", "tutorial"]),
    "intro": ("""\
scene Intro
frames 30
dump
""", ["intro"]),
    "bonus": (RETURNING + """\
scene Bonus
frames 30
dump
""", ["drawBoard"]),
}


def inside(rect, box, tol=0.5):
    x, y, rw, rh = rect
    bx, by, bw, bh = box
    return x >= bx - tol and y >= by - tol and x + rw <= bx + bw + tol and y + rh <= by + bh + tol


def overlap(a, b, tol=0.0):
    return (a[0] + tol < b[0] + b[2] and b[0] + tol < a[0] + a[2] and
            a[1] + tol < b[1] + b[3] and b[1] + tol < a[1] + a[3])


def covers(rect, point):
    x, y, rw, rh = rect
    return x <= point[0] <= x + rw and y <= point[1] <= y + rh


def run(exe, work, name, script, w, h):
    path = os.path.join(work, f"{name}.script")
    with open(path, "w", encoding="utf-8") as f:
        f.write(script)
    args = [exe, "--script", path, "--ads", "off", "--save-dir", os.path.join(work, f"save-{name}-{w}x{h}"),
            "--fresh", "--seed", "1", "--width", str(w), "--height", str(h)]
    if w > h:
        args += ["--safe-area", ",".join(str(v) for v in LANDSCAPE_INSETS)]
    proc = subprocess.run(args, capture_output=True, text=True, timeout=600)
    dumps = [json.loads(line) for line in proc.stdout.splitlines() if line.startswith("{")]
    return proc, dumps


def check_texts(check, where, dump, w, h):
    screen = [0, 0, w, h]
    for name, t in dump["textRects"].items():
        check(inside(t["ink"], screen, 1), f"{where}: text {name} {t['ink']} leaves the screen")
        check(inside(t["ink"], t["box"], 1.5), f"{where}: text {name} {t['ink']} runs past its box {t['box']}")
        check(not t["under"], f"{where}: text {name} lies under {t['under']}")
        check(not t["onto"], f"{where}: text {name} runs onto {t['onto']}")


def check_board(check, where, dump, w, h):
    buttons = dump["buttons"]
    labels = []
    check(all(u for u in dump["unitRects"]["player"]), f"{where}: the player's board is not full")
    for side in ("player", "enemy"):
        units = dump["unitRects"][side]
        for i, u in enumerate(units):
            if not u:
                continue
            check(inside(u["body"], [0, 0, w, h], 1), f"{where}: {side} unit {i} {u['body']} leaves the screen")
            check(u["label"] and inside(u["label"], [0, 0, w, h], 1),
                  f"{where}: {side} unit {i}'s label {u['label']} leaves the screen")
            if u["label"]:
                labels.append((f"{side} {i}", u["label"]))
                for b, rect in buttons.items():
                    check(not overlap(rect, u["label"]), f"{where}: button {b} covers {side} unit {i}'s label")
            # Neighbours in a row: the figures stay apart (their boxes, which run a little wider
            # than the figures, may touch by a twentieth of a figure).
            if i % 5 < 4 and i + 1 < len(units) and units[i + 1]:
                a, b = u["body"], units[i + 1]["body"]
                slack = 1 + 0.05 * min(a[2], b[2])
                apart = a[0] + a[2] <= b[0] + slack or b[0] + b[2] <= a[0] + slack
                check(apart, f"{where}: {side} units {i} and {i + 1} overlap: {a} {b}")
    for k, (na, a) in enumerate(labels):
        for nb, b in labels[k + 1:]:
            check(not overlap(a, b, 0.5), f"{where}: labels of {na} and {nb} overlap")


def check_hud(check, where, dump, w, h):
    check(dump["screen"] == [w, h], f"{where}: screen {dump['screen']}")
    buttons = dump["buttons"]
    check("startBtn" in buttons, f"{where}: HUD buttons missing: {sorted(buttons)}")
    for side in ("player", "enemy"):
        off = [i for i, p in enumerate(dump["slots"][side]) if p is None]
        check(not off, f"{where}: {side} slots off screen: {off}")
    names = sorted(buttons)
    for i, a in enumerate(names):
        for b in names[i + 1:]:
            check(not overlap(buttons[a], buttons[b]), f"{where}: buttons {a} and {b} overlap")
    for name, rect in buttons.items():
        hit = [i for i, p in enumerate(dump["slots"]["player"]) if p and covers(rect, p)]
        check(not hit, f"{where}: button {name} covers player slots {hit}")
    if {"buyUnitBtn0", "buyUnitBtn1"} <= set(buttons):
        m, r = buttons["buyUnitBtn0"], buttons["buyUnitBtn1"]
        check(m[0] + m[2] <= r[0] + 0.5 or (abs(m[0] - r[0]) < 0.5 and m[1] >= r[1] + r[3] - 0.5),
              f"{where}: MELEE {m} is not left of (or above, in one column) RANGED {r}")


def check_dump(check, where, panel, dump, w, h):
    area = [0, 0, w, h]
    if w > h:
        l, t, r, b = LANDSCAPE_INSETS
        area = [l, b, w - l - r, h - t - b]
    for name, rect in dump["buttons"].items():
        # A full-screen tap target (the intro's veil) covers the notch too.
        full = rect[2] >= w - 0.5 and rect[3] >= h - 0.5
        check(inside(rect, [0, 0, w, h] if full else area),
              f"{where}: button {name} {rect} leaves the screen or its safe area {area}")
    check_texts(check, where, dump, w, h)
    shown = dump["popups"]["shown"] + [s for s in dump["shown"] if s.endswith("Result") or s.endswith("Popup") or
                                       s == "mergePanel"]
    if panel == "board":
        check_hud(check, where, dump, w, h)
        check_board(check, where, dump, w, h)
    elif panel == "closed":
        check_hud(check, where, dump, w, h)
        check(not dump["popups"]["shown"], f"{where}: Escape left {dump['popups']['shown']} open")
    elif panel == "loading":
        check(dump["scene"] == "Preload", f"{where}: scene {dump['scene']}")
    elif panel == "intro":
        check("introGuideTxt" in dump["textRects"], f"{where}: the intro's hint is not shown: {dump['scene']}")
    elif panel == "drawBoard":
        check(dump["scene"] == "Bonus" and "drawHintTxt" in dump["textRects"], f"{where}: no draw hint: {dump['scene']}")
    elif panel == "tutorial":
        check(dump["tutorial"] and dump["tutorial"]["step"], f"{where}: no tutorial step: {dump['tutorial']}")
    else:
        check(panel in shown, f"{where}: {panel} not shown: {shown}")
    # One popup at a time.
    check(len(dump["popups"]["shown"]) <= 1, f"{where}: popups shown together: {dump['popups']['shown']}")


def run_all(exe, work):
    os.makedirs(work, exist_ok=True)
    tally = Tally()
    check = tally.check
    for w, h in SIZES:
        for name, (script, panels) in SCRIPTS.items():
            proc, dumps = run(exe, work, name, script, w, h)
            check(proc.returncode == 0, f"{w}x{h} {name}: exit {proc.returncode}: {proc.stderr.strip()}")
            check(len(dumps) == len(panels), f"{w}x{h} {name}: {len(dumps)} dumps")
            for panel, dump in zip(panels, dumps):
                check_dump(check, f"{w}x{h} {panel}", panel, dump, w, h)
    return tally.close()


if __name__ == "__main__":
    sys.exit(run_with_work_folder(run_all))
