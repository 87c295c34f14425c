#!/usr/bin/env python3
"""Every text of every language in its label, in every phone shape: the loading screen with the
no-internet overlay, the main
scene (HUD, result screens, popups, settings, cards, bonus levels, tutorial; hidden ones too),
the card panel with each family's names, the bonus scene and the intro. The game lays each keyed label out in each language with its own
font metrics and best fit (`fits`); a text whose letters leave the label's rect, the picture it
is written on or the screen fails here, naming key, language and shape; so does a label that
shows a key of the table instead of its text.

    string_fit.py EXE [WORKDIR]   (a temporary folder of this run alone by default)
"""
import json
import os
import subprocess
import sys

from screen_shapes import LANDSCAPE_INSETS, RETURNING, SIZES
from tally import Tally, run_with_work_folder

# The longest level and bonus numbers the game shows.
SCRIPT = RETURNING + """\
frames 3
fits
set current_game_level 159
set latest_new_environment 150
set latest_rate_level 160
scene Main
frames 5
fits
click cardsBtn
frames 2
fits
click cardsTab1
frames 2
fits
key escape
frames 1
scene Bonus
frames 5
fits
scene Intro
frames 5
fits
network off
scene Preload
frames 120
fits
"""
SCENES = ["loading", "main", "cards", "cards of the second family", "bonus", "intro", "loading, offline"]
LANGUAGES = ["en", "de", "fr", "es", "pt", "ru"]


def run(exe, work, w, h):
    path = os.path.join(work, "fits.script")
    with open(path, "w", encoding="utf-8") as f:
        f.write(SCRIPT)
    args = [exe, "--script", path, "--ads", "off", "--save-dir", os.path.join(work, f"save-{w}x{h}"), "--fresh",
            "--seed", "1", "--width", str(w), "--height", str(h)]
    if w > h:
        args += ["--safe-area", ",".join(str(v) for v in LANDSCAPE_INSETS)]
    proc = subprocess.run(args, capture_output=True, text=True, timeout=300)
    fits = [json.loads(line)["stringFits"] for line in proc.stdout.splitlines() if line.startswith('{"stringFits"')]
    return proc, fits


def run_all(exe, work):
    os.makedirs(work, exist_ok=True)
    tally = Tally()
    check = tally.check
    for w, h in SIZES:
        proc, fits = run(exe, work, w, h)
        check(proc.returncode == 0, f"{w}x{h}: exit {proc.returncode}: {proc.stderr.strip()}")
        check(len(fits) == len(SCENES), f"{w}x{h}: {len(fits)} measures")
        for scene, fit in zip(SCENES, fits):
            where = f"{w}x{h} {scene}"
            check(fit["languages"] == LANGUAGES, f"{where}: languages {fit['languages']}")
            check(fit["labels"] > 0, f"{where}: no keyed label measured")
            for m in fit["misfits"]:
                check(False, f"{where}: '{m['key']}' [{m['lang']}] \"{m['text']}\" in {m['label']} runs past "
                             f"{m['past']}: letters {m['ink']}, rect {m['rect']}, box {m['box']}")
            for k in fit["keysShown"]:
                check(False, f"{where}: a label shows its key: {k}")
            if not fit["misfits"]:
                check(True, where)
    return tally.close()


if __name__ == "__main__":
    sys.exit(run_with_work_folder(run_all))
