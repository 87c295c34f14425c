#!/usr/bin/env python3
"""Plays 100 levels headless in one session and checks the live heap stays flat.

    soak.py EXE

Each level is loaded, fought with a strong board for a few seconds and dumped; the heap of
shown level 100 may exceed that of level 10 by a generous margin only (the scenery of the
other environments is built once, after level 10). Ads are off: an ad over the fight button
would leave a level unfought. A leak of a level's pictures or effects
(~100 KB a level) exceeds it many times over.
"""
import json
import subprocess
import sys
import tempfile

LEVELS = 100
MARGIN = 3 * 1024 * 1024


def main():
    exe = sys.argv[1]
    lines = ["set is_init_once 1", "set tut_first_fight 1", "set tut_first_buy_unit 1", "set tut_second_buy_unit 1",
             "set tut_first_merge 1"]
    for level in range(LEVELS):
        # The new-world, bonus and rating offers of this level are marked as seen: their popups
        # would cover the fight button.
        lines += [f"set current_game_level {level}", f"set latest_new_environment {level}",
                  f"set latest_rate_level {level + 1}",
                  f"set bonus_level_state_{level // 5} 2",
                  "set player_board str:" + "112" * 5 + "012" * 10, "scene Main", "frames 2", "click startBtn", "wait 6",
                  "dump"]
    with tempfile.TemporaryDirectory(prefix="mb-soak-") as tmp:
        script = f"{tmp}/soak.script"
        with open(script, "w", encoding="utf-8") as f:
            f.write("\n".join(lines) + "\n")
        proc = subprocess.run([exe, "--script", script, "--save-dir", f"{tmp}/save", "--fresh", "--seed", "1", "--ads", "off"],
                              capture_output=True, text=True, timeout=900)
    if proc.returncode != 0:
        print(proc.stderr)
        return 1
    dumps = [json.loads(line) for line in proc.stdout.splitlines() if line.startswith("{")]
    heap = {d["level"] + 1: d["heap"] for d in dumps}
    if len(heap) != LEVELS:
        print(f"played {len(heap)} levels of {LEVELS}")
        return 1
    print(f"heap at level 10: {heap[10] // 1024} KB, at level {LEVELS}: {heap[LEVELS] // 1024} KB")
    if heap[LEVELS] > heap[10] + MARGIN:
        print("the live heap grows across levels:", [heap[l] // 1024 for l in range(10, LEVELS + 1, 10)])
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
