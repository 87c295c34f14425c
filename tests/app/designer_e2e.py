#!/usr/bin/env python3
"""merge-battle --designer driven by script, headless, on a copy of the content: the level list
reaches the content folder only on the explicit write (the old list kept as .bak), and the bonus
level picker replays the picked bonus level. Usage: designer_e2e.py GAME CONTENT"""
import json
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

GAME, CONTENT = sys.argv[1], Path(sys.argv[2])


def play(tmp, content, script):
    path = Path(tmp) / "s.script"
    path.write_text(script)
    p = subprocess.run([GAME, "--designer", "--content", str(content), "--save-dir", str(Path(tmp) / "save"),
                        "--fresh", "--script", str(path)], capture_output=True, text=True, timeout=300,
                       env={"SDL_VIDEODRIVER": "offscreen", "PATH": "/usr/bin:/bin"})
    if p.returncode:
        sys.exit(f"exit {p.returncode}\n{p.stdout}\n{p.stderr}")
    return [json.loads(l) for l in p.stdout.splitlines() if l.startswith("{")]


def check(ok, what, *show):
    if not ok:
        sys.exit(what + "\n" + "\n".join(map(str, show)))


with tempfile.TemporaryDirectory() as tmp:
    content = Path(tmp) / "content"
    shutil.copytree(CONTENT, content)
    levels = content / "levels.json"
    before = levels.read_text()
    dumps = play(tmp, content, "scene Main\nframes 5\nclick designer.levelNext\nclick designer.levelNext\n"
                 "click designer.levelGo\nclick designer.clearEnemy\nclick designer.enemyRangeNext\n"
                 "click designer.enemyRangeGo\nkey s\ndump\n")
    d = dumps[-1]["designer"]
    check(d["currentLevel"] == 2 and d["levelPicker"] == "3", "level 3 is picked", d)
    want = "000000102" + "0" * 36
    check(d["levels"][2] == want and dumps[-1]["enemyBoard"] == want, "the kept board is level 3's", d)
    check(levels.read_text() == before and not Path(str(levels) + ".bak").exists(), "nothing written before W")

    x, y = play(tmp, content, "scene Main\nframes 5\ndump\n")[-1]["slots"]["enemy"][12]
    dumps = play(tmp, content, "scene Main\nframes 5\nclick designer.levelNext\nclick designer.levelGo\n"
                 f"secondary {x} {y}\nclick designer.save\nclick designer.write\ndump\n")
    d = dumps[-1]["designer"]
    check(d["status"].startswith("Wrote"), "the write is reported", d)
    check(Path(str(levels) + ".bak").read_text() == before, "the old list is kept")
    written = json.loads(levels.read_text())["glds"]
    check(written == d["levels"] and written[1] == "0" * 45, "the written list is the edited one", written[:3])

    dumps = play(tmp, content, "scene Bonus\nframes 5\nclick designer.bonusLevelNext\nclick designer.bonusLevelGo\n"
                 "frames 5\ndump\n")
    check(dumps[-1]["bonusLevel"] == 1 and dumps[-1]["designer"]["bonusPicker"] == "2", "bonus level 2 replays",
          dumps[-1]["designer"])
    # The second map is the ring: all six slots in one path.
    check(dumps[-1]["designer"].get("longestPath") == 6, "the ring's longest path is measured", dumps[-1]["designer"])
print("ok")
