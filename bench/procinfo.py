"""What the window benchmarks read of a running game and of the X server they start it in: a fresh Xvfb on a
free display, figures from /proc (memory, CPU of all threads, context switches)."""
import os
import subprocess
import sys
import time


def xvfb(size, first=400):
    """A fresh Xvfb (size "WxH") on a free display number from `first` on; returns (process, ":N") once it
    takes connections."""
    for n in range(first, first + 200):
        if os.path.exists(f"/tmp/.X11-unix/X{n}") or os.path.exists(f"/tmp/.X{n}-lock"):
            continue
        p = subprocess.Popen(["Xvfb", f":{n}", "-br", "-screen", "0", f"{size}x24", "-nolisten", "tcp"],
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(100):
            if p.poll() is not None or os.path.exists(f"/tmp/.X11-unix/X{n}"):
                break
            time.sleep(0.05)
        time.sleep(0.3)
        if p.poll() is None:
            return p, f":{n}"
    sys.exit(f"{os.path.basename(sys.argv[0])}: no free display for Xvfb")


def end_xvfb(p):
    p.terminate()
    p.wait()


def proc_kib(pid, file, key):
    """A figure in KiB from /proc/PID/FILE, as MiB; NaN when the process is gone."""
    try:
        with open(f"/proc/{pid}/{file}") as f:
            for line in f:
                if line.startswith(key + ":"):
                    return int(line.split()[1]) / 1024.0
    except OSError:
        pass
    return float("nan")


def status(pid, key):
    return proc_kib(pid, "status", key)


def pss(pid):
    return proc_kib(pid, "smaps_rollup", "Pss")


def cpu_seconds(pid):
    """CPU time of all the process's threads, to the nanosecond (schedstat), else in clock ticks."""
    try:
        total = 0
        for task in os.listdir(f"/proc/{pid}/task"):
            with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                total += int(f.read().split()[0])
        return total / 1e9
    except (OSError, ValueError, IndexError):
        pass
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def switches(pid):
    """Context switches of all the process's threads so far (each one a wakeup)."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        with open(f"/proc/{pid}/task/{task}/status") as f:
            for line in f:
                if "ctxt_switches" in line:
                    total += int(line.split()[1])
    return total


def named_builds(args, usage):
    """[(name, absolute path)] from NAME=PATH arguments (a bare PATH is its own name); exits with `usage`
    when there are none."""
    builds = []
    for arg in args:
        name, _, path = arg.partition("=")
        builds.append((name, os.path.abspath(path or name)))
    if not builds:
        sys.exit(usage)
    return builds
