"""Shared steps of the checks of an installed or unpacked game: running it with the source and
build trees out of reach, and reading what it shows."""
import json
import os
import shutil
import subprocess
import sys


def fail(msg):
    print("FAIL " + msg)
    sys.exit(1)


def run(cmd):
    return subprocess.run(cmd, capture_output=True, text=True, timeout=300)


def move_suppressions(trees, tmp):
    """Sanitizer suppression files named in the environment that lie in `trees` are copied into
    `tmp`, so a sanitizer build still finds them once the trees are hidden."""
    for var in ("LSAN_OPTIONS", "ASAN_OPTIONS", "UBSAN_OPTIONS"):
        if var not in os.environ:
            continue
        opts = []
        for opt in os.environ[var].split(":"):
            key, _, path = opt.partition("=")
            if key == "suppressions" and any(os.path.realpath(path).startswith(t + os.sep) for t in trees):
                copy = os.path.join(tmp, f"{var.lower()}.supp")
                shutil.copyfile(path, copy)
                opt = "suppressions=" + copy
            opts.append(opt)
        os.environ[var] = ":".join(opts)


def hider(trees, tmp):
    """A wrapper running a command where every folder of `trees` is an empty tmpfs (a private
    mount namespace), or the command as it is where the system allows none."""
    trees = [t for t in trees if not any(t.startswith(o + os.sep) for o in trees if o != t)]
    usable = (shutil.which("unshare") and run(["unshare", "-rm", "true"]).returncode == 0
              and not any(tmp.startswith(t + os.sep) for t in trees))
    if not usable:
        print("note: the source and build trees stay visible (no private mount namespace here)")
        return lambda cmd: cmd
    move_suppressions(trees, tmp)
    mounts = " && ".join(f'mount -t tmpfs none "{t}"' for t in trees)
    probe = " && ".join(f'test -z "$(ls -A "{t}")"' for t in trees)
    return lambda cmd: ["unshare", "-rm", "sh", "-c", f'{mounts} && {probe} && exec "$@"', "sh", *cmd]


def expect_content_in_help(wrap, game, content):
    r = run(wrap([game, "--help"]))
    if r.returncode != 0 or f"(default: {content})" not in r.stdout:
        fail(f"--help does not show the content folder {content}:\n{r.stdout}{r.stderr}")


def play_first_level(wrap, game, tmp):
    """The dump of a short headless script; fails unless the loading screen handed over to level 1
    of the Main scene."""
    script = os.path.join(tmp, "look.script")
    with open(script, "w") as f:
        f.write("wait 7\ndump\n")
    r = run(wrap([game, "--script", script, "--save-dir", os.path.join(tmp, "save"), "--fresh", "--ads", "off"]))
    dumps = [json.loads(l) for l in r.stdout.splitlines() if l.startswith("{")]
    if r.returncode != 0 or len(dumps) != 1:
        fail(f"{game} did not play the script (exit {r.returncode}):\n{r.stdout}{r.stderr}")
    d = dumps[0]
    if d["scene"] != "Main" or d["level"] != 0 or d["texts"].get("levelTitleTxt") != "Level 1":
        fail(f"level 1 is not loaded: {json.dumps(d)[:800]}")
    return d
