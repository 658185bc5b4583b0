"""Drives the real game under X: starts it, sends keys with xdotool, reads the
screen with ImageMagick and what it played through SDL's disk audio driver."""

import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time

SKIP = 77  # CTest's skip code, for runs without a display
TITLE = "Zabblo by Quillan of Quendolin"
ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZ     0123456789...               "

# Where the play surface lands in the main window: the 690 x 338 control at
# (77, 93) shows the 700 x 350 surface centred, 5 columns and 6 rows cut off.
CONTROL_LEFT, CONTROL_TOP = 77, 93
SURFACE_SHIFT_X, SURFACE_SHIFT_Y = -5, -6


def require_display():
    if not os.environ.get("DISPLAY"):
        print("no display: skipped")
        sys.exit(SKIP)


def run(*args, check=True, timeout=20):
    return subprocess.run(args, check=check, timeout=timeout, capture_output=True, text=True).stdout


def save_screenshot(path):
    """The whole screen as a picture file, for looking at."""
    if path:
        run("import", "-window", "root", path)


class Screen:
    """What a window shows, read through xwd; pixels in window coordinates."""

    def __init__(self, window):
        raw = subprocess.run(["xwd", "-id", window, "-silent"], check=True, capture_output=True,
                             timeout=20).stdout
        fields = struct.unpack(">25I", raw[:100])
        header_size, bits_per_pixel, bytes_per_line = fields[0], fields[11], fields[12]
        self.width, self.height = fields[4], fields[5]
        colours = fields[19]
        # Some windows report 24 bits per pixel yet store each pixel in 4 bytes:
        # the line length tells.
        self.pixel_bytes = bytes_per_line // self.width
        check(self.pixel_bytes in (3, 4) and fields[7] == 0 and bits_per_pixel in (24, 32),
              "expected a 24- or 32-bit LSB-first picture: %s" % (fields,))
        self.stride = bytes_per_line
        self.data = raw[header_size + 12 * colours:]

    def pixel(self, x, y):
        i = y * self.stride + x * self.pixel_bytes
        blue, green, red = self.data[i], self.data[i + 1], self.data[i + 2]
        return red, green, blue


class Game:
    """One running copy of the game."""

    def __init__(self, executable, *parameters, env=None, audio=True):
        self.workdir = tempfile.mkdtemp(prefix="zabblo-e2e-")
        self.effects_file = os.path.join(self.workdir, "effects.raw")
        self.music_file = os.path.join(self.workdir, "music.raw")
        self.temp_folder = os.path.join(self.workdir, "tmp")
        os.makedirs(self.temp_folder)
        environment = dict(os.environ)
        if audio:
            environment.update(SDL_AUDIODRIVER="disk", ZABBLO_SOUND_DEVICE=self.effects_file,
                               ZABBLO_MUSIC_DEVICE=self.music_file)
        # The game's own temporary folder goes where the test can watch it.
        environment["TMPDIR"] = self.temp_folder
        environment.update(env or {})
        self.log = open(os.path.join(self.workdir, "output.log"), "w")
        self.process = subprocess.Popen([executable, *parameters], env=environment,
                                        stdout=self.log, stderr=subprocess.STDOUT)
        self.window = self._find_window()

    def _find_window(self, timeout=15):
        deadline = time.time() + timeout
        while time.time() < deadline:
            if self.process.poll() is not None:
                raise AssertionError("the game ended at start: " + self.output())
            found = run("xdotool", "search", "--onlyvisible", "--pid", str(self.process.pid),
                        check=False).split()
            if found:
                return found[0]
            time.sleep(0.05)
        raise AssertionError("the game's window did not appear")

    def output(self):
        self.log.flush()
        with open(self.log.name) as f:
            return f.read()

    def activate(self):
        run("xdotool", "windowactivate", "--sync", self.window, check=False)
        time.sleep(0.2)

    def key(self, *keys, hold=0.1):
        """Presses keys one after another, each held for `hold` seconds."""
        for key in keys:
            run("xdotool", "keydown", key)
            time.sleep(hold)
            run("xdotool", "keyup", key)
            time.sleep(0.05)

    def origin(self):
        info = run("xwininfo", "-id", self.window)
        x = int(info.split("Absolute upper-left X:")[1].split()[0])
        y = int(info.split("Absolute upper-left Y:")[1].split()[0])
        return x, y

    def caption(self):
        return run("xdotool", "getwindowname", self.window).strip()

    def screen(self):
        return Screen(self.window)

    def surface_pixel(self, screen, sx, sy):
        return screen.pixel(CONTROL_LEFT + SURFACE_SHIFT_X + sx, CONTROL_TOP + SURFACE_SHIFT_Y + sy)

    def shows_text(self, screen, text):
        """True when the play area shows exactly `text` in the bitmap font, placed by
        the centred status text rule, and nothing else on that line."""
        n = len(text)
        left = int((700 - 23 * n) / 2)  # truncated toward zero, as the game does
        top = (350 - 22) // 2
        upper = text.upper()
        for cell in range(-2, 33):
            x0 = left + 22 * cell
            if x0 < 6 or x0 + 22 > 694:
                continue
            inked = any(sum(self.surface_pixel(screen, x0 + dx, top + dy)) > 120
                        for dy in range(2, 20, 2) for dx in range(2, 20, 2))
            k = cell  # the k-th character is drawn at x + 22k
            expected = 1 <= k <= n and upper[k - 1] in ALPHABET and upper[k - 1] != " "
            if inked != expected:
                return False
        return True

    def wait_for_text(self, text, timeout=8):
        deadline = time.time() + timeout
        while time.time() < deadline:
            if self.shows_text(self.screen(), text):
                return True
            time.sleep(0.2)
        return False

    def wait_for_play(self, timeout=8):
        """Waits for the hold to end: the first frame that no longer shows "Get Ready..."."""
        deadline = time.time() + timeout
        while time.time() < deadline:
            screen = self.screen()
            if not self.shows_text(screen, "Get Ready..."):
                return screen
            time.sleep(0.02)
        raise AssertionError("the hold did not end")

    def effects_position(self):
        return os.path.getsize(self.effects_file) if os.path.exists(self.effects_file) else 0

    def effects_peak(self, since, duration):
        """The loudest sample the effects played in `duration` seconds from byte `since`."""
        time.sleep(duration)
        with open(self.effects_file, "rb") as f:
            f.seek(since)
            data = f.read()
        data = data[: len(data) - len(data) % 2]
        samples = struct.unpack("<%dh" % (len(data) // 2), data)
        return max((abs(s) for s in samples), default=0)

    def music_levels(self, start, end, step=0.1):
        """RMS levels of the music's output (32-bit float stereo at 44100 Hz), one per
        `step` seconds between `start` and `end` seconds of it."""
        frame_bytes = 8
        levels = []
        with open(self.music_file, "rb") as f:
            t = start
            while t < end:
                f.seek(int(t * 44100) * frame_bytes)
                data = f.read(int(step * 44100) * frame_bytes)
                count = len(data) // 4
                samples = struct.unpack("<%df" % count, data[: count * 4])
                levels.append((sum(s * s for s in samples) / max(count, 1)) ** 0.5)
                t += step
        return levels

    def music_seconds(self):
        return os.path.getsize(self.music_file) / (44100 * 8) if os.path.exists(self.music_file) else 0

    def game_folders(self):
        """The game's temporary folders (named by a number) under its TMPDIR."""
        return [os.path.join(self.temp_folder, name) for name in os.listdir(self.temp_folder)
                if name.isdigit()]

    def close(self, sig=signal.SIGTERM):
        if self.process.poll() is None:
            self.process.send_signal(sig)
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.log.close()

    def cleanup(self):
        self.close()
        shutil.rmtree(self.workdir, ignore_errors=True)


def screenshot_path(name):
    folder = os.environ.get("ZABBLO_SCREENSHOTS")
    if not folder:
        return None
    os.makedirs(folder, exist_ok=True)
    return os.path.join(folder, name)


def check(condition, message):
    if not condition:
        raise AssertionError(message)


class SecondDisplay:
    """A second X screen with its own window manager, for a second copy of the game:
    each copy's window is then active on its own screen, as on two machines (the
    game runs its frames only while it is the active application)."""

    def __init__(self):
        read_end, write_end = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24", "-nolisten",
             "tcp"], pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as f:
            self.name = ":" + f.readline().strip()
        with self.active():
            self.window_manager = subprocess.Popen(["openbox", "--sm-disable"],
                                                   stdout=subprocess.DEVNULL,
                                                   stderr=subprocess.DEVNULL)
            deadline = time.time() + 10
            while time.time() < deadline and "window id" not in run(
                    "xprop", "-root", "_NET_SUPPORTING_WM_CHECK", check=False):
                time.sleep(0.05)

    def active(self):
        """Within this context every X command (and a game started in it) uses this screen."""
        display = self

        class Switch:
            def __enter__(self):
                self.previous = os.environ.get("DISPLAY")
                os.environ["DISPLAY"] = display.name

            def __exit__(self, *exc):
                os.environ["DISPLAY"] = self.previous

        return Switch()

    def close(self):
        for process in (self.window_manager, self.server):
            process.terminate()
            process.wait(timeout=10)
