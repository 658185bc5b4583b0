"""Start-up time and resident memory of the real program, next to a bare Qt window
of the same size measured the same way.

Start-up time runs from just before the program is started to the moment it
reports its first frame painted (ZABBLO_REPORT_START). Peak resident memory is
read at the title, after a match has run and after both dialogs were opened. The
music plays throughout, through SDL's disk driver.

Usage: python3 bench/measure_start.py [build folder, default build] [runs, default 10]
Runs on a private Xvfb screen with openbox when no display is set, and inside a
D-Bus session like a desktop's when none is running (without one, every Qt and SDL
program here first tries to start a bus, which costs some 20 ms)."""

import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
from zabblo_e2e import Game  # noqa: E402


def start_time(executable, environment):
    """Milliseconds from starting the program to its first frame."""
    started = time.monotonic() * 1000
    process = subprocess.Popen([executable], env=environment, stdout=subprocess.DEVNULL,
                               stderr=subprocess.PIPE, text=True)
    try:
        for line in process.stderr:
            if line.startswith("first frame:"):
                return float(line.split(":")[1]) - started
        raise AssertionError("no first frame reported: " + executable)
    finally:
        process.terminate()
        process.wait()


def peak_kib(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def memory(executable):
    """Peak resident memory (MiB) at the title, after a match and after the dialogs."""
    game = Game(executable)
    try:
        game.activate()
        time.sleep(3)
        figures = [peak_kib(game.process.pid)]
        game.key("1")
        time.sleep(8)
        figures.append(peak_kib(game.process.pid))
        x, y = game.origin()
        for hot_spot in ((280, 72), (180, 72)):  # OPTION, then NEW
            subprocess.run(["xdotool", "mousemove", str(x + hot_spot[0]), str(y + hot_spot[1]),
                            "click", "1"], check=True)
            time.sleep(1.5)
            subprocess.run(["xdotool", "key", "Escape"], check=True)
            time.sleep(0.5)
        figures.append(peak_kib(game.process.pid))
        return [kib / 1024 for kib in figures]
    finally:
        game.cleanup()


def bare_memory(executable):
    process = subprocess.Popen([executable], stderr=subprocess.DEVNULL)
    try:
        time.sleep(2)
        return peak_kib(process.pid) / 1024
    finally:
        process.terminate()
        process.wait()


def main(build, runs):
    game = os.path.join(build, "app", "zabblo")
    bare = os.path.join(build, "bench", "bare_window")
    scratch = tempfile.mkdtemp(prefix="zabblo-start-")
    environment = dict(os.environ, ZABBLO_REPORT_START="1", TMPDIR=scratch,
                       SDL_AUDIODRIVER="disk",
                       ZABBLO_SOUND_DEVICE=os.path.join(scratch, "effects.raw"),
                       ZABBLO_MUSIC_DEVICE=os.path.join(scratch, "music.raw"))
    try:
        # One unmeasured start of each, so that both find their files cached.
        for executable in (bare, game):
            start_time(executable, environment)
        for name, executable in (("bare Qt window", bare), ("zabblo", game)):
            times = [start_time(executable, environment) for _ in range(runs)]
            print("start to first frame, %-14s median %5.1f ms, best %5.1f ms (%d runs)"
                  % (name, statistics.median(times), min(times), runs))
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    print("peak resident memory, bare Qt window: %.1f MiB" % bare_memory(bare))
    title, match, dialogs = memory(game)
    print("peak resident memory, zabblo: %.1f MiB at the title, %.1f MiB after a match, "
          "%.1f MiB after both dialogs" % (title, match, dialogs))


if __name__ == "__main__":
    if not os.environ.get("DISPLAY"):
        os.execvp(os.path.join(ROOT, "scripts", "with-display.sh"),
                  ["with-display.sh", sys.executable] + sys.argv)
    if not os.environ.get("DBUS_SESSION_BUS_ADDRESS") and shutil.which("dbus-run-session"):
        os.execvp("dbus-run-session", ["dbus-run-session", "--", sys.executable] + sys.argv)
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build"),
         int(sys.argv[2]) if len(sys.argv) > 2 else 10)
