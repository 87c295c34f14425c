#!/usr/bin/env python3
"""The installed game runs on its own: `cmake --install` into a temporary prefix, the prefix moved
elsewhere, the source and build trees hidden (a private mount namespace where the system allows
one), then the installed game plays headless from a script.

The moved copy's first level is changed, so the dump proves which content folder was read. The
desktop entry must name the installed program and icon, the icons must be the sizes their folders
say, and removing the files of install_manifest.txt must leave no file behind.

Usage: installed_game.py SOURCE_DIR BUILD_DIR
"""
import json
import os
import shutil
import struct
import sys
import tempfile

from installcheck import expect_content_in_help, fail, hider, play_first_level, run

ICON_SIZES = [16, 22, 24, 32, 48, 64, 128, 256, 512]
FIRST_LEVEL = "000000102000000000000000000000000000003000000"  # two enemy units


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(26)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        fail(f"{path}: not a PNG")
    w, h = struct.unpack(">II", head[16:24])
    return w, h, head[25]  # colour type 6: RGBA


def desktop_entry(path):
    entry = {}
    for line in open(path, encoding="utf-8"):
        if "=" in line and not line.startswith("#"):
            k, v = line.rstrip("\n").split("=", 1)
            entry[k] = v
    return entry


def main():
    src, build = (os.path.realpath(p) for p in sys.argv[1:3])
    tmp = tempfile.mkdtemp(prefix="mb-install-")
    try:
        stage = os.path.join(tmp, "stage")
        r = run(["cmake", "--install", build, "--prefix", stage])
        if r.returncode != 0:
            fail("cmake --install: " + r.stdout + r.stderr)
        manifest = [l for l in open(os.path.join(build, "install_manifest.txt")).read().splitlines() if l]
        installed = {os.path.join(d, f) for d, _, fs in os.walk(stage) for f in fs}
        if set(manifest) != installed:
            fail(f"install_manifest.txt differs from the installed files: {sorted(set(manifest) ^ installed)[:5]}")

        prefix = os.path.join(tmp, "elsewhere", "games")
        os.makedirs(os.path.dirname(prefix))
        os.rename(stage, prefix)
        game = os.path.join(prefix, "bin", "merge-battle")
        tools = os.path.join(prefix, "bin", "merge-battle-tools")
        content = os.path.join(prefix, "share", "merge-battle", "content")
        for exe in (game, tools):
            if not os.access(exe, os.X_OK):
                fail(f"{exe} is not an installed program")

        entry = desktop_entry(os.path.join(prefix, "share", "applications", "merge-battle.desktop"))
        if entry.get("Type") != "Application" or not entry.get("Name"):
            fail(f"desktop entry lacks Type=Application or Name: {entry}")
        if not os.access(os.path.join(prefix, "bin", entry.get("Exec", "").split(" ")[0]), os.X_OK):
            fail(f"desktop entry Exec={entry.get('Exec')} is not an installed program")
        for n in ICON_SIZES:
            icon = os.path.join(prefix, "share", "icons", "hicolor", f"{n}x{n}", "apps", entry.get("Icon", "") + ".png")
            if not os.path.isfile(icon):
                fail(f"no {n}x{n} icon named by Icon={entry.get('Icon')}")
            if png_size(icon) != (n, n, 6):
                fail(f"{icon}: {png_size(icon)}, expected {n}x{n} RGBA")

        levels_file = os.path.join(content, "levels.json")
        levels = json.load(open(levels_file))
        levels["glds"][0] = FIRST_LEVEL
        json.dump(levels, open(levels_file, "w"))

        wrap = hider([src, build], tmp)
        expect_content_in_help(wrap, game, content)
        r = run(wrap([tools, "validate"]))
        if r.returncode != 0 or content not in r.stdout:
            fail(f"merge-battle-tools validate on the installed content: {r.stdout}{r.stderr}")
        d = play_first_level(wrap, game, tmp)
        if d["enemyBoard"] != FIRST_LEVEL:
            fail(f"the enemy board {d['enemyBoard']} is not the installed content's first level")

        for f in manifest:
            os.remove(prefix + f[len(stage):])
        left = [os.path.join(d, f) for d, _, fs in os.walk(prefix) for f in fs]
        if left:
            fail(f"files left after removing the manifest's: {left[:5]}")
        print("ok: installed, moved, played level 1 from the installed content, uninstalled")
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    main()
