"""Soak test: the real program plays matches for a while under X, the left paddle
idle so that the computer wins one match after another, each restarted by key.
Resident memory and CPU are sampled every 10 s; they should stay flat.

Usage: python3 bench/soak.py build/app/zabblo [minutes]   (on a display; see
scripts/with-display.sh)"""

import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "e2e"))
from zabblo_e2e import Game, require_display  # noqa: E402


def resident_kib(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def cpu_ticks(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])


def main(executable, minutes):
    require_display()
    game = Game(executable, audio=False, env={"SDL_AUDIODRIVER": "dummy"})
    hz = os.sysconf("SC_CLK_TCK")
    try:
        game.activate()
        game.key("1")
        pid = game.process.pid
        start = time.time()
        last_sample = start
        last_ticks = cpu_ticks(pid)
        matches = 0
        samples = []
        paused_since = None
        print("time_s  rss_mib  cpu_percent  matches")
        while time.time() - start < minutes * 60:
            time.sleep(1)
            now = time.time()
            # Play frames show the background's centre line; a pause longer than
            # the 5 s hold between points means the match has ended.
            playing = sum(game.surface_pixel(game.screen(), 349, 40)) > 100
            if playing:
                paused_since = None
            elif paused_since is None:
                paused_since = now
            elif now - paused_since > 7:
                matches += 1
                paused_since = None
                game.key("1")
            if now - last_sample >= 10:
                ticks = cpu_ticks(pid)
                cpu = 100.0 * (ticks - last_ticks) / hz / (now - last_sample)
                rss = resident_kib(pid) / 1024
                samples.append((rss, cpu))
                print("%6.0f  %7.1f  %11.2f  %7d" % (now - start, rss, cpu, matches), flush=True)
                last_sample, last_ticks = now, ticks
        rss = [s[0] for s in samples]
        cpu = [s[1] for s in samples]
        print("matches finished: %d" % matches)
        print("resident memory: first %.1f MiB, last %.1f MiB, max %.1f MiB"
              % (rss[0], rss[-1], max(rss)))
        print("cpu: mean %.2f %%, max %.2f %%" % (sum(cpu) / len(cpu), max(cpu)))
    finally:
        game.cleanup()


if __name__ == "__main__":
    main(sys.argv[1], float(sys.argv[2]) if len(sys.argv) > 2 else 10)
