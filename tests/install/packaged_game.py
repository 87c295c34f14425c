#!/usr/bin/env python3
"""A package declares what it needs and plays. A .deb's Depends names the Debian package of every
library the programs link (and only packages that exist), and the game extracted into a temporary
root (dpkg-deb -x, no installation) plays its first level with the source and build trees hidden.
A .tar.gz plays the same from wherever it is unpacked.

Usage: packaged_game.py PACKAGE.deb|PACKAGE.tar.gz [TREE_TO_HIDE...]
       packaged_game.py --pack BUILD_DIR [TREE_TO_HIDE...]   packs BUILD_DIR's .deb first
"""
import os
import re
import shutil
import sys
import tarfile
import tempfile

from installcheck import expect_content_in_help, fail, hider, play_first_level, run


def owner(path):
    """The Debian package that ships `path` (merged /usr: try both spellings)."""
    real = os.path.realpath(path)
    for p in {path, real, re.sub(r"^/usr/", "/", real), "/usr" + real if not real.startswith("/usr/") else real}:
        r = run(["dpkg-query", "-S", p])
        if r.returncode == 0:
            return r.stdout.split(":")[0].split(",")[0].strip()
    fail(f"no Debian package ships {path}")


def linked_packages(exe):
    needed = re.findall(r"\(NEEDED\)\s+Shared library: \[(.+?)\]", run(["readelf", "-d", exe]).stdout)
    where = dict(re.findall(r"^\s*(\S+) => (\S+)", run(["ldd", exe]).stdout, re.M))
    missing = [n for n in needed if n not in where]
    if missing:
        fail(f"{exe}: libraries not found on this system: {missing}")
    return {owner(where[n]) for n in needed}


def check_archive(archive, wrap, tmp):
    with tarfile.open(archive) as t:
        t.extractall(os.path.join(tmp, "unpacked"))
        top = os.path.join(tmp, "unpacked", t.getnames()[0].split("/")[0])
    game = os.path.join(top, "bin", "merge-battle")
    expect_content_in_help(wrap, game, os.path.join(top, "share", "merge-battle", "content"))
    play_first_level(wrap, game, tmp)
    print(f"ok: {os.path.basename(archive)} plays level 1 where it was unpacked")


def main():
    if sys.argv[1] == "--pack":
        del sys.argv[1]
        for tool in ("cpack", "dpkg-deb", "dpkg-shlibdeps"):
            if not shutil.which(tool):
                print(f"skip: no {tool}")
                sys.exit(77)
        out = tempfile.mkdtemp(prefix="mb-pack-")
        try:
            build = os.path.realpath(sys.argv[1])
            r = run(["cpack", "-G", "DEB", "--config", os.path.join(build, "CPackConfig.cmake"), "-B", out])
            debs = [f for f in os.listdir(out) if f.endswith(".deb")]
            if r.returncode != 0 or len(debs) != 1:
                fail(f"cpack made no .deb: {r.stdout}{r.stderr}")
            sys.argv[1] = os.path.join(out, debs[0])
            main()
        finally:
            shutil.rmtree(out, ignore_errors=True)
        return
    deb = os.path.realpath(sys.argv[1])
    if deb.endswith(".tar.gz"):
        tmp = tempfile.mkdtemp(prefix="mb-tgz-")
        try:
            check_archive(deb, hider([os.path.realpath(t) for t in sys.argv[2:]], tmp), tmp)
        finally:
            shutil.rmtree(tmp, ignore_errors=True)
        return
    for tool in ("dpkg-deb", "dpkg-query", "readelf", "ldd"):
        if not shutil.which(tool):
            print(f"skip: no {tool}")
            sys.exit(77)
    r = run(["dpkg-deb", "-f", deb, "Depends"])
    if r.returncode != 0 or not r.stdout.strip():
        fail(f"{deb} declares no dependencies: {r.stderr}")
    depends = {alt.strip().split(" ")[0] for dep in r.stdout.split(",") for alt in dep.split("|")}
    print("Depends: " + r.stdout.strip())

    tmp = tempfile.mkdtemp(prefix="mb-deb-")
    try:
        root = os.path.join(tmp, "root")
        if run(["dpkg-deb", "-x", deb, root]).returncode != 0:
            fail(f"dpkg-deb -x {deb}")
        game = os.path.join(root, "usr", "bin", "merge-battle")
        for exe in (game, os.path.join(root, "usr", "bin", "merge-battle-tools")):
            missing = linked_packages(exe) - depends
            if missing:
                fail(f"{os.path.basename(exe)} links libraries of packages the .deb does not declare: {sorted(missing)}")
        unknown = [p for p in depends if run(["dpkg-query", "-W", p]).returncode != 0]
        if unknown:
            fail(f"declared dependencies that are no package here: {unknown}")
        wrap = hider([os.path.realpath(t) for t in sys.argv[2:]], tmp)
        expect_content_in_help(wrap, game, os.path.join(root, "usr", "share", "merge-battle", "content"))
        play_first_level(wrap, game, tmp)
        print(f"ok: {os.path.basename(deb)} declares its libraries and plays level 1 from a temporary root")
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    main()
