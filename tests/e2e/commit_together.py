#!/usr/bin/env python3
"""What belongs together is committed together, through the real executable and a real save:

- a purchase killed (SIGKILL) right after it keeps the unit, the gold paid and the count, so the
  next unit costs what it would have;
- taking the gold of a won level and quitting (or being killed) before the game goes on keeps the
  gold and the level it leads to, so the level is not replayed to be paid twice.

    commit_together.py EXE [WORKDIR]   (a temporary folder of this run alone by default)
"""
import json
import os
import shutil
import signal
import subprocess
import sys

from tally import Tally, run_with_work_folder

SETUP = """\
set tut_first_fight 1
set tut_first_buy_unit 1
set tut_second_buy_unit 1
set tut_first_merge 1
set is_init_once 1
"""
RESUME = "wait 7\nscene Main\nframes 5\ndump\n"


def run(exe, save, text, work, name, fresh):
    path = os.path.join(work, name + ".script")
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    args = [exe, "--script", path, "--ads", "off", "--save-dir", save, "--seed", "1"] + (["--fresh"] if fresh else [])
    return path, args


def dumps_of(stdout):
    return [json.loads(line) for line in stdout.splitlines() if line.startswith("{")]


def run_to_end(args):
    proc = subprocess.run(args, capture_output=True, text=True, timeout=600)
    if proc.returncode != 0:
        raise RuntimeError(f"exit {proc.returncode}: {proc.stderr.strip()}")
    return dumps_of(proc.stdout)


def run_and_kill(args, after_dumps):
    """Runs until it printed `after_dumps` dumps, then kills it outright."""
    proc = subprocess.Popen(args, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    dumps = []
    for line in proc.stdout:
        if line.startswith("{"):
            dumps.append(json.loads(line))
            if len(dumps) == after_dumps:
                break
    proc.send_signal(signal.SIGKILL)
    proc.wait(timeout=30)
    if len(dumps) < after_dumps:
        raise RuntimeError(f"ended after {len(dumps)} dumps")
    return dumps


def run_all(exe, work):
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    tally = Tally()
    check = tally.check

    # A purchase, then a kill while the game goes on.
    save = os.path.join(work, "buy")
    _, args = run(exe, save, SETUP + "set coin str:1000\n" + RESUME + "click buyUnitBtn0\ndump\nwait 600\n",
                  work, "buy", True)
    bought = run_and_kill(args, 2)[1]
    _, args = run(exe, save, RESUME, work, "buy-again", False)
    again = run_to_end(args)[0]
    for key in ("gold", "playerBoard"):
        check(again[key] == bought[key], f"after a kill {key} is {again[key]!r}, was {bought[key]!r}")
    check(again["store"].get("bought_melee") == bought["store"].get("bought_melee") == 2,
          f"purchase count after a kill: {again['store'].get('bought_melee')}")
    check(again["texts"].get("priceTxt0") == bought["texts"].get("priceTxt0"),
          f"next price after a kill: {again['texts'].get('priceTxt0')} != {bought['texts'].get('priceTxt0')}")

    # Take the gold of a won level, then leave within the two seconds before the game goes on.
    win = (SETUP + "set player_board str:106106106106106006006006006006006006006006000\n" + RESUME +
           "click startBtn\nwait 20\ndump\nclick getBtn\nwait 1\ndump\n")
    for how in ("quit", "kill"):
        save = os.path.join(work, "take-" + how)
        _, args = run(exe, save, win + ("wait 600\n" if how == "kill" else ""), work, "take-" + how, True)
        shown, taken = run_to_end(args)[1:3] if how == "quit" else run_and_kill(args, 3)[1:3]
        check("winResult" in shown["shown"], f"{how}: no win screen: {shown['shown']}")
        paid = taken["result"]["paid"] if taken["result"] else 0
        check(paid > 0 and taken["gold"] == shown["gold"] + paid, f"{how}: take paid {paid}: {taken['gold']}")
        _, args = run(exe, save, RESUME, work, "take-" + how + "-again", False)
        again = run_to_end(args)[0]
        check(again["level"] == shown["level"] + 1, f"{how}: level after restart {again['level']}, won {shown['level']}")
        check(again["gold"] == taken["gold"], f"{how}: gold after restart {again['gold']}, taken {taken['gold']}")
    return tally.close()


if __name__ == "__main__":
    sys.exit(run_with_work_folder(run_all))
