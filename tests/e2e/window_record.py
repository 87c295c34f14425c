#!/usr/bin/env python3
"""A real window session (on an Xvfb display of its own, driven by X events through SDL's own event path, not the
script runner) recorded with --record: a bonus draw and its fight, the wheel claimed with a
video, then buy, merge and a fight on the main board. Replayed headless, the recording gives the
same dumps at ten frames along the way and the same final state (its expect lines).

    window_record.py EXE
"""
import json
import os
import queue
import shutil
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from record_replay import FIELDS, compare, dumps, fail, replay, with_dumps_at  # noqa: E402

W, H = 540, 960


class Session:
    def __init__(self, exe, tmp, save):
        self.rec = os.path.join(tmp, "window.rec")
        # A display of our own; Xvfb tells its number on the pipe.
        r, w = os.pipe()
        self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", "1024x1024x24", "-nolisten", "tcp"],
                                     pass_fds=(w,), stdout=subprocess.DEVNULL,
                                     stderr=open(os.path.join(tmp, "xvfb.err"), "w"))
        os.close(w)
        # Read up to the newline: Xvfb may write the number and the newline apart, and dies if the
        # pipe is closed between the two.
        got = b""
        while not got.endswith(b"\n"):
            part = os.read(r, 32)
            if not part:
                break
            got += part
        self.display = ":" + got.decode().strip()
        os.close(r)
        self.env = dict(os.environ, DISPLAY=self.display, SDL_VIDEODRIVER="x11")
        self.proc = subprocess.Popen(
            [exe, "--record", self.rec, "--save-dir", save, "--ads", "fill", "--dump-every", "2",
             "--no-pause-on-focus-loss"],
            stdout=subprocess.PIPE, stderr=open(os.path.join(tmp, "game.err"), "w"), text=True, env=self.env)
        self.err = os.path.join(tmp, "game.err")
        self.lines = queue.Queue()
        self.dumps = []
        threading.Thread(target=self._read, daemon=True).start()
        found = subprocess.run(["xdotool", "search", "--sync", "--pid", str(self.proc.pid)], capture_output=True,
                               text=True, env=self.env, timeout=60)
        if not found.stdout.split():
            time.sleep(1)
            fail(f"no window of the game on {self.display}: {found.stderr.strip()}; the game said: "
                 + open(self.err).read()[-2000:] + "; Xvfb said: " + open(os.path.join(tmp, "xvfb.err")).read()[-2000:])
        self.window = found.stdout.split()[0]

    def _read(self):
        for line in self.proc.stdout:
            self.lines.put(line)

    def latest(self, timeout=60):
        """The newest dump (waits for one to arrive)."""
        end = time.time() + timeout
        while time.time() < end:
            try:
                self.dumps.append(json.loads(self.lines.get(timeout=0.1)))
                while True:
                    self.dumps.append(json.loads(self.lines.get_nowait()))
            except queue.Empty:
                pass
            if self.dumps:
                return self.dumps[-1]
        fail("no dumps from the window session")

    def until(self, test, what, timeout=120):
        end = time.time() + timeout
        while time.time() < end:
            self.latest()
            if test(self.dumps[-1]):
                return self.dumps[-1]
        fail(f"the window never showed {what}; last: {json.dumps(self.dumps[-1])[:400]}")

    def frames(self, n=2):
        """Waits until the game has drawn n more frames, however slow the machine is."""
        start = self.latest()["frame"]
        self.until(lambda d: d["frame"] >= start + 2 * ((n + 1) // 2), f"{n} more frames", 60)

    def xdo(self, *args):
        subprocess.run(["xdotool", *args], check=True, env=self.env)

    def to_x(self, x, y):
        return str(int(round(x))), str(int(round(H - y)))  # engine pixels from the bottom left

    def click(self, name):
        d = self.until(lambda d: name in d["buttons"], f"button {name}")
        x, y, w, h = d["buttons"][name]
        self.xdo("mousemove", "--window", self.window, *self.to_x(x + w / 2, y + h / 2))
        self.frames()
        self.xdo("mousedown", "1")
        self.frames()
        self.xdo("mouseup", "1")
        self.frames(4)

    # A control may be listed a moment before it answers (a panel popping in, a button's punch):
    # click again until the game shows the click's effect.
    def click_until(self, name, test, what, tries=5):
        for _ in range(tries):
            self.click(name)
            end = time.time() + 3
            while time.time() < end:
                self.latest()
                if test(self.dumps[-1]):
                    return self.dumps[-1]
                time.sleep(0.1)
        fail(f"clicking {name} never showed {what}; last: {json.dumps(self.dumps[-1])[:400]}")

    def stroke(self, points):
        self.xdo("mousemove", "--window", self.window, *self.to_x(*points[0]))
        self.frames()
        self.xdo("mousedown", "1")
        self.frames()
        for (ax, ay), (bx, by) in zip(points, points[1:]):
            for i in range(1, 9):
                t = i / 8
                self.xdo("mousemove", "--window", self.window, *self.to_x(ax + (bx - ax) * t, ay + (by - ay) * t))
                self.frames(1)
        self.frames()
        self.xdo("mouseup", "1")
        self.frames(4)

    def key(self, name):
        self.xdo("key", "--window", self.window, name)
        self.frames(4)

    def stop(self):
        # SIGTERM ends the session as a closed window does: the recording gets its expect lines.
        self.proc.terminate()
        self.proc.wait(timeout=60)
        self.xvfb.terminate()
        self.xvfb.wait(timeout=30)
        try:
            while True:
                self.dumps.append(json.loads(self.lines.get(timeout=1)))
        except queue.Empty:
            pass


def main(exe):
    if not shutil.which("Xvfb") or not shutil.which("xdotool"):
        fail("Xvfb and xdotool are needed (scripts/install-deps)")
    with tempfile.TemporaryDirectory() as tmp:
        save = os.path.join(tmp, "save")
        prep = os.path.join(tmp, "prep.script")
        with open(prep, "w") as f:
            f.write("".join(f"set {k} 1\n" for k in ("tut_first_fight", "tut_first_buy_unit", "tut_second_buy_unit",
                                                     "tut_first_merge", "is_init_once", "play_intro_run")))
            f.write("set coin str:2000\nset current_game_level 4\n")
        if subprocess.run([exe, "--script", prep, "--save-dir", save, "--fresh"], capture_output=True).returncode:
            fail("could not prepare the save")
        s = Session(exe, tmp, save)
        try:
            # The loading screen's app-open ad, then the main scene's bonus offer.
            s.click("adCloseBtn")
            s.click("bonusOfferPlayBtn")
            d = s.until(lambda d: d["scene"] == "Bonus" and d["slots"].get("player"), "the bonus board")
            pts = [p["screen"] for p in d["slots"]["player"][:5]]
            s.stroke([(p[0], p[1]) for p in pts])
            s.until(lambda d: d["result"] is not None and d["result"]["spinning"], "the bonus result", 180)
            s.click_until("claimBtn", lambda d: d["ads"]["showing"] is not None, "the claim's video")
            s.click("adCloseBtn")
            s.until(lambda d: d["scene"] == "Main" and "buyUnitBtn0" in d["buttons"], "the main board", 60)
            # Level 5 asks for a rating once the bonus offer is done with.
            if "ratePopupCloseBtn" in s.until(lambda d: "ratePopupCloseBtn" in d["buttons"], "the rate prompt", 30)["buttons"]:
                s.click_until("ratePopupCloseBtn", lambda d: "ratePopupCloseBtn" not in d["buttons"], "the prompt closed")
            melee = lambda d: sum(d["playerBoard"][3 * i:3 * i + 3] == "001" for i in range(15))
            s.click_until("buyUnitBtn0", lambda d: melee(d) >= 1, "the first unit")
            d = s.click_until("buyUnitBtn0", lambda d: melee(d) >= 2, "the second unit")
            board = d["playerBoard"]
            filled = [i for i in range(15) if board[3 * i:3 * i + 3] == "001"]
            if len(filled) < 2:
                fail(f"two level-1 melee units expected on {board}")
            a, b = d["slots"]["player"][filled[0]], d["slots"]["player"][filled[1]]
            s.stroke([(a[0], a[1] + 35), (b[0], b[1] + 35)])
            s.until(lambda d: d["playerBoard"] != board, "the merge")
            s.frames(10)
            if "mergePanelCloseBtn" in s.latest()["buttons"]:
                s.click("mergePanelCloseBtn")  # the new unit's card
            s.key("space")  # the fight
            s.until(lambda d: d["fight"]["started"], "the fight")
            s.until(lambda d: d["result"] is not None, "the fight's result", 180)
        finally:
            s.stop()
        live = s.dumps
        if s.proc.returncode not in (0, None):
            fail(f"the window session ended with {s.proc.returncode}")
        text = open(s.rec).read()
        if "expect frame" not in text or "pointer down" not in text:
            fail("the recording lacks pointer input or its expect lines")
        picks = [live[int(i * (len(live) - 1) / 9)] for i in range(10)]
        r = replay(exe, tmp, with_dumps_at(s.rec, [d["frame"] for d in picks]))
        if r.returncode != 0:
            fail(f"headless replay: rc {r.returncode}: {r.stderr[-600:]}")
        compare(picks, dumps(r.stdout))
        scenes = sorted({d["scene"] for d in picks})
        print(f"window session of {live[-1]['frame']} frames; 10 dumps equal ({scenes}); the final state expected")


if __name__ == "__main__":
    main(sys.argv[1])
