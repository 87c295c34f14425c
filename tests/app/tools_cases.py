#!/usr/bin/env python3
"""merge-battle-tools on copies of the shipped content: validate refuses each kind of broken file
by name and field, the reports print what the level list holds, simulate gives the same results
whatever --jobs. Usage: tools_cases.py TOOLS CONTENT CASE"""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

TOOLS, CONTENT, CASE = sys.argv[1], Path(sys.argv[2]), sys.argv[3]


def run(*args):
    p = subprocess.run([TOOLS, *args], capture_output=True, text=True, timeout=600)
    return p.returncode, p.stdout + p.stderr


def content_copy(tmp):
    d = Path(tmp) / "content"
    shutil.copytree(CONTENT, d)
    return d


def edit(path, change):
    data = json.loads(path.read_text())
    change(data)
    path.write_text(json.dumps(data))


def fail(msg):
    print(msg)
    sys.exit(1)


EMPTY = "0" * 45


def board(*triples):
    s = "".join(triples)
    return s + "0" * (45 - len(s))


# (file, change, field): each broken file must be refused naming the file and the field.
BROKEN = [
    ("game_database.json", lambda d: d.pop("mapBonusInterval"), "mapBonusInterval"),
    ("game_database.json", lambda d: d.update(environments=[]), "environments"),
    ("levels.json", lambda d: d["glds"].__setitem__(3, board("099")), "glds"),
    ("levels.json", lambda d: d["glds"].__setitem__(0, "00"), "glds"),
    ("levels.json", lambda d: d.update(glds=[]), "glds"),
    ("families/enemy_melee.json", lambda d: d["upgradeTree"][0].update(hp=0), "hp"),
    ("families/player_range.json", lambda d: d.update(uid="7"), "uid"),
    ("environments/desert.json", lambda d: d.update(props=[1]), "props"),
    ("bonus/line.json", lambda d: d.update(mergeMaxUnit=1), "mergeMaxUnit"),
    ("bonus/ring.json", lambda d: d.update(neighborDist=0), "neighborDist"),
    ("bonus/grid.json", lambda d: d["childPos"].__setitem__(0, [1, 2]), "childPos"),
]


def case_validate_refuses():
    faults = []
    for rel, change, field in BROKEN:
        with tempfile.TemporaryDirectory() as tmp:
            d = content_copy(tmp)
            edit(d / rel, change)
            rc, out = run("validate", "--content", str(d))
            if rc != 1 or rel not in out or f"'{field}'" not in out:
                faults.append(f"{rel} / {field}: exit {rc}: {out.strip()}")
    # What the game refuses beyond the content files: its sdk settings, a slot behind the camera.
    refused = [
        ("sdk_settings.json", lambda p: p.write_text('{"ads": {"fillRate": 7}}'), "ads.fillRate"),
        ("sdk_settings.json", lambda p: (p.unlink(), p.mkdir()), "is a folder"),
        ("bonus/grid.json", lambda p: edit(p, lambda m: m["childPos"].__setitem__(4, [0, 0, -60])),
         "childPos entry 4 (0, 0, -60) is behind the bonus camera"),
    ]
    for rel, change, message in refused:
        with tempfile.TemporaryDirectory() as tmp:
            d = content_copy(tmp)
            change(d / rel)
            rc, out = run("validate", str(d))
            if rc != 1 or message not in out or len(out.strip().splitlines()) != 1:
                faults.append(f"{rel} / {message}: exit {rc}: {out.strip()}")
    with tempfile.TemporaryDirectory() as tmp:
        d = content_copy(tmp)
        (d / "bonus" / "tee.json").unlink()
        rc, out = run("validate", str(d))
        if rc != 1 or "tee.json" not in out:
            faults.append(f"missing bonus file: exit {rc}: {out.strip()}")
    if faults:
        fail("\n".join(faults))


def with_levels(tmp, glds):
    d = content_copy(tmp)
    (d / "levels.json").write_text(json.dumps({"glds": glds}))
    return d


def case_reports():
    glds = [board("101", "000", "002"), EMPTY, board("101", "000", "002"), board("005"), EMPTY, EMPTY]
    with tempfile.TemporaryDirectory() as tmp:
        d = with_levels(tmp, glds)
        rc, out = run("duplicates", "--content", str(d))
        want = "\n".join([glds[0], "1", "3", EMPTY, "2", "5", "6", "Number of Unique Level 3"]) + "\n"
        if rc != 0 or out != want:
            fail(f"duplicates: exit {rc}\n{out}")
        rc, out = run("estimate-power", "--content", str(d), "1", "3-4")
        want = "Level 1: 3\nMelee: 2 - Ranger: 1\nLevel 3: 3\nMelee: 2 - Ranger: 1\nLevel 4: 16\nMelee: 16 - Ranger: 0\n"
        if rc != 0 or out != want:
            fail(f"estimate-power: exit {rc}\n{out}")
        for bad in ("7", "x", "3-2"):
            rc, out = run("estimate-power", "--content", str(d), bad)
            if rc != 1 or "estimate-power" not in out:
                fail(f"estimate-power {bad}: exit {rc}\n{out}")


def case_longest_path():
    with tempfile.TemporaryDirectory() as tmp:
        d = content_copy(tmp)
        # The line's middle slot moves away: two paths of two slots are left.
        edit(d / "bonus" / "line.json", lambda m: (m["childPos"].__setitem__(2, [0, 0, 9]), m.update(mergeMaxUnit=3)))
        rc, out = run("longest-path", "--content", str(d))
        line = next((l for l in out.splitlines() if " line " in l), "")
        if rc != 0 or line.split()[2:5] != ["5", "2", "3"] or "above the longest path" not in line:
            fail(f"longest-path: exit {rc}\n{out}")
        if sum("above" in l or "below" in l for l in out.splitlines()) != 1:
            fail(f"longest-path: only the edited map may differ\n{out}")
        before = (d / "bonus" / "line.json").read_text()
        rc, out = run("longest-path", "--content", str(d), "--write")
        line = json.loads((d / "bonus" / "line.json").read_text())
        if rc != 0 or line["mergeMaxUnit"] != 2 or line["childPos"][2] != [0, 0, 9]:
            fail(f"longest-path --write: exit {rc}\n{out}\n{line}")
        if (d / "bonus" / "line.json.bak").read_text() != before or (d / "bonus" / "ring.json.bak").exists():
            fail("longest-path --write: the old file is kept, untouched maps are left alone")
        # A measured path beyond what the content allows is refused and nothing is written.
        edit(d / "bonus" / "line.json", lambda m: m.update(neighborDist=0.01))  # longest path 1
        edit(d / "bonus" / "grid.json", lambda m: m.update(mergeMaxUnit=2))
        before = {p: (d / "bonus" / p).read_text() for p in ("line.json", "grid.json")}
        rc, out = run("longest-path", "--content", str(d), "--write")
        if rc != 1 or "nothing written" not in out or any((d / "bonus" / p).read_text() != t for p, t in before.items()):
            fail(f"longest-path --write of invalid values: exit {rc}\n{out}")
        # A 6x6 grid has far too many paths to list one by one: measured at once all the same.
        edit(d / "bonus" / "grid.json",
             lambda m: m.update(childPos=[[x * 1.5, 0, z * 1.5] for z in range(6) for x in range(6)]))
        rc, out = run("longest-path", "--content", str(d))
        line = next((l for l in out.splitlines() if " grid " in l), "")
        if rc != 0 or line.split()[2:4] != ["36", "36"]:
            fail(f"longest-path of a 6x6 grid: exit {rc}\n{out}")


def case_simulate():
    rc1, one = run("simulate", "--levels", "1-4", "--jobs", "1", "--json")
    rc3, three = run("simulate", "--levels", "1-4", "--jobs", "3", "--json")
    if rc1 or rc3:
        fail(f"simulate: exit {rc1}/{rc3}\n{one}\n{three}")
    a, b = json.loads(one), json.loads(three)
    if a != b:
        fail(f"simulate: --jobs changed the results\n{one}\n{three}")
    levels = a["levels"]
    if [l["level"] for l in levels] != [1, 2, 3, 4] or not all(l["won"] and l["tries"] == 1 for l in levels):
        fail(f"simulate: the first levels are won at once\n{one}")
    if levels[0]["goldBefore"] != 0 or levels[0]["goldAfter"] != 40 or not levels[0]["fightSeconds"] > 0:
        fail(f"simulate: level 1 pays 40 after a fight\n{one}")
    if levels[1]["goldBefore"] != 40 or a["summary"]["won"] != 4:
        fail(f"simulate: level 2 starts with level 1's pay\n{one}")
    if not all(0 <= l["unspent"] <= 1 for l in levels) or "levels 1-10 won on the first try: 4/4" not in a["summary"]["text"]:
        fail(f"simulate: the unspent share and the targets' summary\n{one}")
    rc, out = run("simulate", "--levels", "2")
    if (rc or "level   2: won" not in out or "1 levels played, 1 won, 0 lost" not in out or "\r" in out
            or not re.search(r"level   2: .* unspent +\d+%", out) or "levels 1-10 won on the first try: 1/1" not in out):
        fail(f"simulate text: exit {rc}\n{out}")
    # The page runs the bot that only buys beside the full bot, in the JSON as in the page.
    with tempfile.TemporaryDirectory() as tmp:
        page = Path(tmp) / "report.html"
        rc, out = run("simulate", "--levels", "1-2", "--json", "--html", str(page))
        doc = json.loads(out) if rc == 0 else {}
        if (rc or doc.get("bot") != "full" or [l["level"] for l in doc.get("buyOnly", {}).get("levels", [])] != [1, 2]
                or "bot that only buys" not in page.read_text()):
            fail(f"simulate --html: exit {rc}\n{out}")
    rc, out = run("simulate", "--levels", "1", "--buy-only", "--json")
    if rc or json.loads(out).get("bot") != "buy-only" or "buyOnly" in json.loads(out):
        fail(f"simulate --buy-only: exit {rc}\n{out}")
    rc, out = run("simulate", "--levels", "1-999")
    if rc != 1 or "--levels" not in out:
        fail(f"simulate bad range: exit {rc}\n{out}")


def case_missing_content():
    for cmd in ("validate", "longest-path", "duplicates", "simulate", ["estimate-power", "1"]):
        args = [cmd] if isinstance(cmd, str) else cmd
        rc, out = run(*args, "--content", "/nonexistent/mb-content")
        if rc != 1 or "game_database.json: cannot be read" not in out:
            fail(f"{args}: exit {rc}\n{out}")


def case_generate():
    with tempfile.TemporaryDirectory() as tmp:
        d = content_copy(tmp)
        old = (d / "levels.json").read_text()
        rc, out = run("generate", "--content", str(d), "--levels", "6", "--dry-run")
        if rc != 0 or (d / "levels.json").read_text() != old or (d / "levels.json.bak").exists():
            fail(f"generate --dry-run wrote: exit {rc}\n{out}")
        rc, out = run("generate", "--content", str(d), "--levels", "6")
        glds = json.loads((d / "levels.json").read_text())["glds"]
        if rc != 0 or "wrote 6 levels" not in out or len(glds) != 6 or any(len(g) != 45 for g in glds):
            fail(f"generate: exit {rc}, {len(glds)} levels\n{out}")
        # The first levels are kept as written; the old list stays beside the new one.
        if glds[:4] != json.loads(old)["glds"][:4] or (d / "levels.json.bak").read_text() != old:
            fail("generate: the kept levels or the backup differ")
        rc, out = run("generate", "--content", str(d), "--levels", "0")
        if rc == 0 or "--levels" not in out:
            fail(f"generate --levels 0: exit {rc}\n{out}")


GOLDEN = Path(__file__).parent / "data" / "simulate_every_level.txt"


def report_lines(doc):
    return [json.dumps(l, sort_keys=True) for l in doc["levels"]]


def case_simulate_every_level():
    """Every shipped level: the same report on one thread as on four, and line for line the one
    committed beside this script (fights are not changed by making them cheaper). After a change
    that is meant to change fights, MB_WRITE_GOLDEN=1 rewrites it."""
    rc1, one = run("simulate", "--jobs", "1", "--json")
    rc4, four = run("simulate", "--jobs", "4", "--json")
    if rc1 or rc4:
        fail(f"simulate: exit {rc1}/{rc4}\n{one[-2000:]}\n{four[-2000:]}")
    a, b = report_lines(json.loads(one)), report_lines(json.loads(four))
    if a != b:
        diff = next(i for i in range(min(len(a), len(b))) if a[i] != b[i]) if len(a) == len(b) else -1
        fail(f"simulate: --jobs 4 differs from --jobs 1 at line {diff}")
    if os.environ.get("MB_WRITE_GOLDEN"):
        GOLDEN.write_text("\n".join(a) + "\n")
    golden = GOLDEN.read_text().splitlines()
    if len(golden) != len(a):
        fail(f"simulate: {len(a)} levels, {GOLDEN} holds {len(golden)}")
    for i, (want, got) in enumerate(zip(golden, a)):
        if want != got:
            fail(f"simulate: level {i + 1} differs from {GOLDEN.name}\nwant {want}\ngot  {got}")


def case_missing_strings():
    with tempfile.TemporaryDirectory() as tmp:
        d = content_copy(tmp)
        rc, out = run("validate", str(d))
        if rc != 0 or "strings missing" in out:
            fail(f"shipped strings: exit {rc}: {out.strip()}")
        path = d / "strings.json"
        data = json.loads(path.read_text(encoding="utf-8"))
        del data["strings"]["hud.fight"]["de"]
        del data["strings"]["popup.go"]["ru"]
        path.write_text(json.dumps(data, ensure_ascii=False), encoding="utf-8")
        rc, out = run("validate", str(d))
        if rc != 0 or "strings missing in de (1): hud.fight" not in out or "strings missing in ru (1): popup.go" not in out:
            fail(f"missing strings: exit {rc}: {out.strip()}")


globals()["case_" + CASE]()
print("ok")
