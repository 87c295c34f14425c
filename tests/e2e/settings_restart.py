#!/usr/bin/env python3
"""The settings switches survive a restart of the game and keep the mixer muted; --safe-area moves
the HUD inside the simulated notch; the system's language shows, the panel's choice at once and
after a restart. Each run has its own save folder."""
import json
import subprocess
import sys
import tempfile
import os


def run(exe, save, script_text, tmp, *extra, fresh=False, env=None):
    path = os.path.join(tmp, "run.script")
    with open(path, "w", encoding="utf-8") as f:
        f.write(script_text)
    args = [exe, "--script", path, "--save-dir", save, "--scene", "Main", "--ads", "off", *extra] + (["--fresh"] if fresh else [])
    p = subprocess.run(args, capture_output=True, text=True, timeout=300, env=env)
    if p.returncode != 0:
        raise SystemExit(f"exit {p.returncode}: {p.stderr}")
    return [json.loads(line) for line in p.stdout.splitlines() if line.startswith("{")]


def main():
    exe = sys.argv[1]
    failures = []

    checks = [0]

    def check(ok, what):
        checks[0] += 1
        if not ok:
            failures.append(what)

    with tempfile.TemporaryDirectory(prefix="mb-settings-") as tmp:
        save = os.path.join(tmp, "save")
        skip = "".join(f"set {k} 1\n" for k in ("tut_first_fight", "tut_first_buy_unit", "tut_second_buy_unit",
                                                 "tut_first_merge"))
        first = run(exe, save, skip + "frames 5\nclick settingsBtn\nclick soundToggle\nclick settingsCloseBtn\ndump\n",
                    tmp, fresh=True)[-1]
        check(first["settings"]["sound"] is False and first["settings"]["volume"] == 0, f"switched off: {first['settings']}")
        again = run(exe, save, "frames 5\ndump\n", tmp)[-1]
        check(again["settings"]["sound"] is False, f"after a restart: {again['settings']}")
        check(again["settings"]["volume"] == 0, f"the mixer plays after a restart: {again['settings']}")
        check(again["settings"]["vibration"] is True, f"vibration changed by itself: {again['settings']}")

        plain = run(exe, os.path.join(tmp, "plain"), skip + "frames 5\ndump\n", tmp, fresh=True)[-1]
        notch = run(exe, os.path.join(tmp, "notch"), skip + "frames 5\ndump\n", tmp, "--safe-area", "0,90,0,70",
                    fresh=True)[-1]
        check(plain["safeArea"] == {"x": 0, "y": 0, "width": 540, "height": 960}, f"no notch: {plain['safeArea']}")
        check(notch["safeArea"] == {"x": 0, "y": 70, "width": 540, "height": 800}, f"notch: {notch['safeArea']}")
        # The fight button sits on the safe area's bottom edge, the settings button under its top.
        for name, dy in (("startBtn", 70), ("settingsBtn", -90)):
            a, b = plain["buttons"].get(name), notch["buttons"].get(name)
            check(a is not None and b is not None and abs(b[1] - a[1] - dy) < 1,
                  f"{name} moved from {a} to {b}, not by {dy} pixels")
        # The system's language first; the panel's LANGUAGE button then shows the next one at once,
        # hidden texts too, and the choice outlives a restart under the same system language.
        def system(lang):
            return dict(os.environ, LANG=lang, LC_ALL="", LC_MESSAGES="")
        lang_save = os.path.join(tmp, "lang")
        steps = run(exe, lang_save, skip + "frames 5\ndump\nclick settingsBtn\nframes 1\ndump\nclick languageBtn\n"
                    "frames 1\ndump\nclick settingsCloseBtn\nframes 1\ndump\n", tmp, fresh=True, env=system("de_DE.UTF-8"))
        texts = [d["texts"] for d in steps]
        check(texts[0].get("buyKindTxt0") == "NAHKAMPF", f"German system, HUD: {texts[0].get('buyKindTxt0')}")
        check(texts[1].get("settingsPanelTitleTxt") == "OPTIONEN", f"German panel: {texts[1].get('settingsPanelTitleTxt')}")
        check(texts[2].get("settingsPanelTitleTxt") == "RÉGLAGES" and texts[2].get("languageTxt") == "LANGUE",
              f"after the switch to French: {texts[2].get('settingsPanelTitleTxt')}, {texts[2].get('languageTxt')}")
        check(texts[3].get("buyKindTxt0") == "MÊLÉE", f"the HUD under the panel, French: {texts[3].get('buyKindTxt0')}")
        kept = run(exe, lang_save, "frames 5\ndump\n", tmp, env=system("de_DE.UTF-8"))[-1]
        check(kept["texts"].get("buyKindTxt0") == "MÊLÉE", f"French after a restart: {kept['texts'].get('buyKindTxt0')}")
        check(kept["store"].get("language") == "fr", f"stored language: {kept['store'].get('language')}")
        russian = run(exe, os.path.join(tmp, "ru"), skip + "frames 5\ndump\n", tmp, fresh=True, env=system("ru_RU.UTF-8"))[-1]
        check(russian["texts"].get("buyKindTxt0") == "БЛИЖНИЙ", f"Russian system: {russian['texts'].get('buyKindTxt0')}")
    for f in failures:
        print("FAIL", f)
    print(f"{checks[0] - len(failures)} passed, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
