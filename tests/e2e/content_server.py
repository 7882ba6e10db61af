#!/usr/bin/env python3
"""End-to-end: the real game, headless on the virtual clock, against the sample content served by nginx
(`./build.sh serve-content PORT`), then against a server that is down. Checks the scene dump and the
server's access log: with the server, the switches make the more-games button visible on the menu and the
catalogue and switch table are fetched once each; with it down, the game runs on the offline switches
(button hidden) and still plays.

    tests/e2e/content_server.py <repo root> <path to tinsu>
"""
import json
import os
import socket
import subprocess
import sys
import tempfile
import time

root, binary = sys.argv[1], sys.argv[2]
env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")


def free_port():
    s = socket.socket()
    s.bind(("127.0.0.1", 0))
    port = s.getsockname()[1]
    s.close()
    return port


def run_game(url, work):
    script = os.path.join(work, "script.txt")
    dump = os.path.join(work, "dump.json")
    with open(script, "w") as f:
        f.write("wait 1.5\ntap 420 620\nwait 1\ndump " + dump + "\n")
    subprocess.run([binary, "--headless", "--fixed-clock", "--frames", "240", "--script", script,
                    "--data-dir", os.path.join(work, "data"), "--server-url", url],
                   env=env, check=True, timeout=60, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    nodes = json.load(open(dump))["nodes"]
    return {n["path"]: n for n in nodes}


def more_button(nodes):
    return nodes["UIEngine/windows/kidmainwindow/top/topLeftP/left/btnMoreGame"]


failures = []
with tempfile.TemporaryDirectory(prefix="tinsu-e2e-content-") as work:
    port = free_port()
    log = open(os.path.join(work, "nginx.log"), "w+")
    server = subprocess.Popen([os.path.join(root, "build.sh"), "serve-content", str(port)], stdout=log,
                              stderr=subprocess.STDOUT)
    try:
        for _ in range(200):
            try:
                socket.create_connection(("127.0.0.1", port), timeout=0.2).close()
                break
            except OSError:
                time.sleep(0.05)
        nodes = run_game(f"http://127.0.0.1:{port}", work)
        if more_button(nodes)["components"]["MoreGameBtn"]["isShowSelfAd"] != 1 or not more_button(nodes)["active"]:
            failures.append("with the server: the more-games button is not shown")
        if not nodes["UIEngine/windows/kidgamewindow"]["components"]["KidGameWindow"]["isShowing"]:
            failures.append("with the server: the animal board did not open")
        log.flush()
        log.seek(0)
        served = log.read()
        for path in ("/table/Android/Google/NetParams.txt", "/table/Android/Google/InterpolateNew.txt"):
            if served.count(f"GET {path} ") != 1:
                failures.append(f"with the server: {path} fetched {served.count(f'GET {path} ')} times, not once")
    finally:
        server.terminate()
        server.wait(timeout=10)

    nodes = run_game(f"http://127.0.0.1:{free_port()}/", work)
    if more_button(nodes)["active"]:
        failures.append("server down: the more-games button shows on the offline switches")
    if not nodes["UIEngine/windows/kidgamewindow"]["components"]["KidGameWindow"]["isShowing"]:
        failures.append("server down: the animal board did not open")

for f in failures:
    print("e2e content server:", f)
sys.exit(1 if failures else 0)
