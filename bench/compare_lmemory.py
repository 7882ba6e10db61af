#!/usr/bin/env python3
"""Tinsu beside lmemory, the small GTK memory game in Debian, in one Xvfb run (1280 x 720):
  - first drawn frame: from the start of the process to the first window image that is not one colour
    (bench/firstframe polls the window's pixels), medians of 9 interleaved runs;
  - VmRSS and PSS at the menu (3 s after the start), medians of the same runs;
  - wakeups (context switches of all threads) and CPU over 30 s idle at the menu, both games side by side;
  - Tinsu's VmRSS and CPU during a 4 x 5 board (the autoplay bot plays up to one; no scene dump falls in
    the measured seconds) and VmRSS at the menu in a 2560 x 1440 window.
Each figure is printed with lmemory's and the ratio's goal. Prints a JSON list for print_table.py.
    bench/compare_lmemory.py build-bench/tinsu build-bench/firstframe
"""
import json
import math
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

from procinfo import cpu_seconds, end_xvfb, pss, status, switches, xvfb

tinsu, firstframe = (os.path.abspath(a) for a in sys.argv[1:3])
lmemory = shutil.which("lmemory") or "/usr/games/lmemory"
work = tempfile.mkdtemp(prefix="tinsu-compare-")
ROUNDS = int(os.environ.get("COMPARE_ROUNDS", 9))
IDLE_SECONDS = int(os.environ.get("COMPARE_IDLE_SECONDS", 30))


def env_for(display, home):
    env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy", HOME=home)
    env.pop("SDL_VIDEODRIVER", None)
    env.pop("WAYLAND_DISPLAY", None)
    return env


def start(cmd, display, name):
    """Starts cmd through firstframe; returns (pid, ms to the first drawn frame)."""
    home = tempfile.mkdtemp(dir=work, prefix=name)
    p = subprocess.Popen([firstframe, *cmd(home)], env=env_for(display, home), stdout=subprocess.PIPE,
                         stderr=subprocess.PIPE, stdin=subprocess.DEVNULL, text=True)
    out = p.stdout.readline().split()  # firstframe exits after its line; the game runs on
    if len(out) < 2:
        sys.exit(f"compare_lmemory: {name} on {display}: " + p.stderr.read()[:300])
    p.wait()
    return int(out[0]), float(out[1])


def stop(pid):
    try:
        os.kill(pid, 15)
        for _ in range(50):
            if os.waitpid(pid, os.WNOHANG)[0]:
                return
            time.sleep(0.05)
        os.kill(pid, 9)
    except (ProcessLookupError, ChildProcessError):
        pass


games = {
    "Tinsu": lambda home: [tinsu, "--data-dir", os.path.join(home, "data")],
    "lmemory": lambda home: [lmemory],
}

figures = []


def figure(name, value, unit, goal=None):
    figures.append({"name": name, "value": value, "unit": unit, **({"goal": goal} if goal else {})})


def side_by_side(title, values, unit, goal):
    t, l = values["Tinsu"], values["lmemory"]
    figure(f"beside lmemory: {title}, Tinsu", t, unit)
    figure(f"beside lmemory: {title}, lmemory", l, unit)
    figure(f"beside lmemory: {title}, ratio", t / l if l else float("nan"), "x", goal)


server, display = xvfb("1280x720")
try:
    first = {g: [] for g in games}
    rss = {g: [] for g in games}
    pss_ = {g: [] for g in games}
    for _ in range(ROUNDS):
        for g, cmd in games.items():  # interleaved: both meet the same machine
            pid, ms = start(cmd, display, g)
            first[g].append(ms)
            time.sleep(3.0)
            rss[g].append(status(pid, "VmRSS"))
            pss_[g].append(pss(pid))
            stop(pid)
    med = lambda d: {g: statistics.median(v) for g, v in d.items()}
    side_by_side("first drawn frame (median of interleaved runs)", med(first), "ms", 0.8)
    side_by_side("VmRSS at the menu", med(rss), "MiB", 1.0)
    side_by_side("PSS at the menu", med(pss_), "MiB", 0.9)

    pids = {g: start(cmd, display, g)[0] for g, cmd in games.items()}
    time.sleep(3.0)
    c0 = {g: cpu_seconds(p) for g, p in pids.items()}
    s0 = {g: switches(p) for g, p in pids.items()}
    t0 = time.perf_counter()
    time.sleep(IDLE_SECONDS)
    dt = time.perf_counter() - t0
    for g, p in pids.items():
        figure(f"beside lmemory: wakeups a second idle at the menu, {g}", (switches(p) - s0[g]) / dt, "/s")
        figure(f"beside lmemory: CPU idle at the menu over {IDLE_SECONDS} s, {g}",
               (cpu_seconds(p) - c0[g]) / dt * 100, "% core", 0.15 if g == "Tinsu" else None)
        stop(p)
    lmemory_board = rss["lmemory"]  # lmemory opens on its board: its menu is a board

    # Tinsu during a 4 x 5 board, played by the bot: memory and CPU while it plays. The scene is dumped
    # only every DUMP_EVERY seconds of game time, and CPU is taken between two dumps: from the first one
    # that shows the 4 x 5 board to before the next, which must show the same board with more taps (cards
    # turned all through the window, no dump inside it).
    DUMP_EVERY, WINDOW = 12.0, 10.0
    script = os.path.join(work, "dumps.txt")
    dumps = [os.path.join(work, f"live{i:03d}.json") for i in range(60)]
    with open(script, "w") as f:
        f.write("".join(f"wait {DUMP_EVERY}\ndump {d}\n" for d in dumps))

    def board_of(file):
        """(visible cards, boards the bot has seen, its taps) in a dump, None while it is not written."""
        try:
            with open(file) as f:
                d = json.load(f)
        except (OSError, ValueError):
            return None
        cards = len([n for n in d["nodes"] if n["visible"] and "PicListItem" in n["components"]])
        bot = next((n["components"]["AutoPlayer"] for n in d["nodes"] if "AutoPlayer" in n["components"]), {})
        return cards, bot.get("boards", -1), bot.get("taps", -1)

    pid, _ = start(lambda home: [*games["Tinsu"](home), "--autoplay", "--seed", "3", "--script", script],
                   display, "board")
    board_rss, board_cpu = float("nan"), float("nan")
    end = time.time() + 300
    seen = 0
    while time.time() < end and seen < len(dumps) - 1 and math.isnan(board_cpu):
        time.sleep(0.05)
        state = board_of(dumps[seen])
        if state is None:
            continue
        seen += 1
        if state[0] != 20:
            continue
        c0, t0 = cpu_seconds(pid), time.perf_counter()
        time.sleep(WINDOW)
        cpu, rss_now, t1, window_end = cpu_seconds(pid) - c0, status(pid, "VmRSS"), time.perf_counter(), time.time()
        while time.time() < end and board_of(dumps[seen]) is None:
            time.sleep(0.05)
        after = board_of(dumps[seen])
        if after and after[:2] == state[:2] and after[2] > state[2] and os.path.getmtime(dumps[seen]) > window_end:
            board_cpu, board_rss = cpu / (t1 - t0) * 100, rss_now
    stop(pid)
    side_by_side("VmRSS during a 4 x 5 board", {"Tinsu": board_rss, "lmemory": statistics.median(lmemory_board)},
                 "MiB", 1.1)
    figure("beside lmemory: CPU while the bot plays a 4 x 5 board, Tinsu",
           board_cpu, "% core", 1.0)
finally:
    end_xvfb(server)

# A big window: memory may grow by about one screen buffer per extra pixel.
server, display = xvfb("2560x1440")
try:
    pid, _ = start(lambda home: [*games["Tinsu"](home), "--window", "2560x1440"], display, "big")
    env = env_for(display, work)
    ids = subprocess.run(["xdotool", "search", "--pid", str(pid)], env=env, capture_output=True, text=True,
                         timeout=10).stdout.split()
    for w in ids:  # a window manager would do this; --window already asked for the size
        subprocess.run(["xdotool", "windowsize", w, "2560", "1440"], env=env, capture_output=True, timeout=10)
    time.sleep(3.0)
    figure("Tinsu: VmRSS at the menu, window 2560 x 1440", status(pid, "VmRSS"), "MiB", 35)
    stop(pid)
finally:
    end_xvfb(server)
shutil.rmtree(work, ignore_errors=True)
print(json.dumps(figures))
