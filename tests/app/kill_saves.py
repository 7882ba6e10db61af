#!/usr/bin/env python3
"""Saves that survive being killed: the real game flips its sound switch again and again (scripted taps)
and is killed with SIGKILL at random moments, many times. After every kill the preferences file must be
the old or the new complete version (never torn, empty or missing once written), nothing may have been set
aside as damaged, and the next launch starts with what the file says.

    tests/app/kill_saves.py <tinsu> [kills] [seed]
"""
import json
import os
import random
import signal
import subprocess
import sys
import tempfile
import time

KEY = "Tinsu_IsOpenSe"
SOUND_BUTTON = (400, 96)  # the main menu's sound switch, in design coordinates


def read_prefs(path):
    """The sound value of a complete preferences file, None when there is none yet; raises when torn."""
    if not os.path.lexists(path):
        return None
    with open(path, "rb") as f:
        raw = f.read()
    doc = json.loads(raw.decode("utf-8"))  # a torn or empty file fails here
    if doc.get("tinsu-prefs") != 1 or not isinstance(doc.get("values"), dict):
        raise ValueError("not a complete preferences file: %r" % raw[:200])
    entry = doc["values"].get(KEY)
    return None if entry is None else entry["i"]


def sound_shown(tinsu, data, work):
    """What the next launch shows on the sound switch (0 off, 1 on), from a scene dump."""
    dump = os.path.join(work, "dump.json")
    subprocess.run([tinsu, "--headless", "--fixed-clock", "--frames", "30", "--data-dir", data, "--dump", dump],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)
    with open(dump) as f:
        nodes = json.load(f)["nodes"]
    for n in nodes:  # the switch shows its "no sound" cross over the icon when sound is off
        if n["path"].endswith("btn_se/noSe"):
            return 0 if n.get("visible") else 1
    raise ValueError("no sound switch shown")


def main():
    tinsu = sys.argv[1]
    kills = int(sys.argv[2]) if len(sys.argv) > 2 else 200
    rng = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 11)
    work = tempfile.mkdtemp(prefix="tinsu-kill-")
    data = os.path.join(work, "data")
    script = os.path.join(work, "flip.txt")
    with open(script, "w") as f:
        f.write("wait 0.2\n")
        for _ in range(400):  # a tap on the switch a little over every 0.2 s (the click debounce)
            f.write("tap %d %d\nwait %.2f\n" % (SOUND_BUTTON + (rng.choice([0.21, 0.25, 0.3, 0.5]),)))
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    versions, changed, last = set(), 0, None
    start = time.time()
    for k in range(kills):
        proc = subprocess.Popen([tinsu, "--headless", "--data-dir", data, "--script", script],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
        time.sleep(rng.uniform(0.15, 1.6))
        proc.send_signal(signal.SIGKILL)
        proc.wait()
        try:
            value = read_prefs(os.path.join(data, "prefs.json"))
        except (ValueError, KeyError, UnicodeDecodeError) as e:
            print("kill %d: torn preferences: %s" % (k + 1, e))
            return 1
        if last is not None and value is None:
            print("kill %d: the preferences file is gone" % (k + 1))
            return 1
        aside = [n for n in os.listdir(data) if ".corrupt-" in n]
        if aside:
            print("kill %d: a launch found the file damaged and set it aside: %s" % (k + 1, aside))
            return 1
        changed += value != last
        versions.add(json.dumps(value))
        last = value
    shown = sound_shown(tinsu, data, work)
    if last is not None and shown != last:
        print("the next launch shows sound %d, the file says %d" % (shown, last))
        return 1
    print("kill_saves: %d kills, no torn file; the file changed between %d of them; next launch starts "
          "with it (%.0f s)" % (kills, changed, time.time() - start))
    subprocess.run(["rm", "-rf", work])
    return 0 if changed > 0 else 1


if __name__ == "__main__":
    sys.exit(main())
