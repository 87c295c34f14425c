#!/usr/bin/env python3
"""The balance report page of `simulate --html`, written from a small saved run: it is one file
that reaches nothing outside itself, escapes every text it shows, lists the levels outside the
targets, and, loaded in headless chromium, its script draws every point of every plot.
Usage: report_page.py TOOLS. Exit 77 (skipped) only when chromium is not installed."""
import json
import re
import shutil
import subprocess
import sys
import tempfile
from html.parser import HTMLParser
from pathlib import Path

TOOLS = sys.argv[1]
HOSTILE_BOARD = '</script><b id="injected">x</b>'
HOSTILE_ENEMY = "<img id=\"injected2\" src=x onerror=\"document.title='owned'\">"
PLOTS = ("plot-tries", "plot-fight", "plot-gold", "plot-unspent")


def fail(msg):
    print(msg)
    sys.exit(1)


def level(n, tries=1, won=True, seconds=12.0, unspent=0.1, board="001", enemy="002"):
    gold = 40 * 3 ** n
    return {"level": n, "won": won, "tries": tries, "fightSeconds": seconds, "goldBefore": gold if n > 1 else 0,
            "goldAfter": gold * 2, "unspent": unspent, "environment": (n - 1) // 10, "board": board, "enemy": enemy}


def run_doc(levels):
    return {"levels": levels, "summary": {"environments": 2}}


# 14 levels; outside the targets: 3 (two tries among the first ten), 6 (fight too short),
# 9 (too long), 12 (not won, with hostile board texts).
FULL = [level(n) for n in range(1, 15)]
FULL[2] = level(3, tries=2)
FULL[5] = level(6, seconds=5.0)
FULL[8] = level(9, seconds=42.0)
FULL[11] = level(12, tries=3, won=False, board=HOSTILE_BOARD, enemy=HOSTILE_ENEMY)
FULL[12] = level(13, tries=2)
BUY = [level(n, won=n < 9, tries=1 if n < 9 else 3, seconds=9.5, unspent=0.6) for n in range(1, 15)]
OFF_TARGET_LEVELS = ["3", "6", "9", "12"]
POINTS = {"plot-tries": 28, "plot-fight": 28, "plot-gold": 42, "plot-unspent": 28}


class Dom(HTMLParser):
    """Collects, per plot, its attributes and the points drawn in it, plus every id and table."""

    def __init__(self):
        super().__init__()
        self.ids, self.plots, self.stack, self.tables, self.text = set(), {}, [], {}, []
        self.plot, self.table, self.row, self.cell = None, None, None, None

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if "id" in a:
            self.ids.add(a["id"])
        if tag == "svg" and a.get("id") in PLOTS:
            self.plot = a["id"]
            self.plots[self.plot] = {"attrs": a, "circle": 0, "path": 0, "polyline": 0}
        elif self.plot and tag in ("circle", "path", "polyline"):
            self.plots[self.plot][tag] += 1
        if tag == "table":
            self.table = a.get("class", "")
            self.tables[self.table] = []
        elif tag == "tr" and self.table is not None:
            self.row = []
            self.tables[self.table].append(self.row)
        elif tag in ("td", "th") and self.row is not None:
            self.cell = []
            self.row.append(self.cell)

    def handle_endtag(self, tag):
        if tag == "svg":
            self.plot = None
        elif tag == "table":
            self.table = None
        elif tag in ("td", "th"):
            if self.cell is not None:
                self.row[-1] = "".join(self.cell)
            self.cell = None

    def handle_data(self, data):
        if self.cell is not None:
            self.cell.append(data)
        self.text.append(data)


def tools(*args):
    p = subprocess.run([TOOLS, *args], capture_output=True, text=True, timeout=120)
    return p.returncode, p.stderr


def main():
    with tempfile.TemporaryDirectory() as tmp:
        # The folder's name is shown on the page: it must come out as text.
        work = Path(tmp) / "run <i id=\"injected3\">&'"
        work.mkdir()
        saved = work / "run.json"
        doc = run_doc(FULL)
        doc.update(bot="full", tries=3, buyOnly=run_doc(BUY))
        saved.write_text(json.dumps(doc))
        page = work / "report.html"

        rc, out = tools("simulate", "--from-json", str(saved), "--html", str(page))
        if rc != 0 or out or not page.is_file():
            fail(f"--html: exit {rc}\n{out}")
        html = page.read_text()
        outside = re.findall(r"<[a-zA-Z][^>]*\s(?:src|href)\s*=|@import|url\(|<link|https?://(?!www\.w3\.org/2000/svg)", html)
        if outside:
            fail(f"the page refers to other files or the network: {outside}")
        for raw in ('<b id="injected">', '<img id="injected2"', '<i id="injected3">'):
            if raw in html:
                fail(f"unescaped text in the page: {raw}")

        # Writing over an existing page replaces it whole; an unwritable place is one line on
        # stderr and exit 1.
        rc, _ = tools("simulate", "--from-json", str(saved), "--html", str(page))
        if rc != 0 or page.read_text() != html:
            fail("--html over an existing page")
        for target in (work / "missing" / "page.html", work):
            rc, out = tools("simulate", "--from-json", str(saved), "--html", str(target))
            lines = out.strip().splitlines()
            if rc != 1 or len(lines) != 1 or "--html" not in out or "cannot be written" not in out:
                fail(f"--html {target}: exit {rc}\n{out}")
        rc, out = tools("simulate", "--from-json", str(page), "--html", str(work / "x.html"))
        if rc != 1 or "not a simulate report" not in out or len(out.strip().splitlines()) != 1:
            fail(f"--from-json of a page: exit {rc}\n{out}")
        leftovers = sorted(str(p) for p in Path(tmp).rglob("*") if p not in (work, saved, page))
        if leftovers:
            fail(f"--html left files behind: {leftovers}")

        chromium = shutil.which("chromium")
        if not chromium:
            print("skipped: chromium is not installed (scripts/install-deps installs it)")
            sys.exit(77)
        # Its own profile, so tests run side by side; no sandbox, which root and most containers
        # cannot give it (the page is our own file).
        cmd = [chromium, "--headless", "--no-sandbox", "--disable-gpu", "--no-first-run", "--disable-extensions",
               f"--user-data-dir={tmp}/profile", "--dump-dom", page.as_uri()]
        p = subprocess.run(cmd, capture_output=True, text=True, timeout=180)
        if p.returncode != 0 or "</html>" not in p.stdout:
            fail(f"chromium: exit {p.returncode}\n{p.stderr[-2000:]}")
        dom = Dom()
        dom.feed(p.stdout)

        faults = []
        for plot, points in POINTS.items():
            got = dom.plots.get(plot)
            if not got:
                faults.append(f"{plot}: missing")
                continue
            drawn = got["attrs"].get("data-drawn")
            if drawn != str(points) or got["circle"] + got["path"] < points:
                faults.append(f"{plot}: drawn {drawn}, {got['circle']} circles, {got['path']} paths; want {points}")
        if dom.plots.get("plot-fight", {}).get("polyline", 0) < 2:
            faults.append("plot-fight: a line a bot expected")
        if dom.ids & {"injected", "injected2", "injected3"}:
            faults.append(f"text became elements: {dom.ids & {'injected', 'injected2', 'injected3'}}")

        rows = dom.tables.get("off-targets", [])[1:]
        if [r[0] for r in rows] != OFF_TARGET_LEVELS:
            faults.append(f"levels outside the targets: {[r[0] for r in rows]}, want {OFF_TARGET_LEVELS}")
        elif HOSTILE_BOARD not in rows[3] or HOSTILE_ENEMY not in rows[3] or "not won in 3 tries" not in rows[3][3]:
            faults.append(f"level 12's row: {rows[3]}")
        targets = {r[0]: r[1:] for r in dom.tables.get("targets", [])[1:]}
        want = {"levels 1 to 10 won at the first try": ["9/10", "no"],
                "the bot that only buys loses some levels from level 8": ["lost: 9 10 11 12 13 14", "yes"]}
        for name, cells in want.items():
            if targets.get(name) != cells:
                faults.append(f"target '{name}': {targets.get(name)}, want {cells}")
        if str(work) not in "".join(dom.text):
            faults.append("the run's source is not shown as text")
        if faults:
            fail("\n".join(faults))
    print("ok")


main()
