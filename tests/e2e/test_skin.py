"""The skinned main window under X: its shape, the hot spots' highlight, a click's
command, dragging the window, and fading in and out under a compositing manager.

Usage: test_skin.py [--face-only] executable
With --face-only the executable is the skin preview, which prints each command word
it runs; otherwise it is the game, and the commands are checked by their effect."""

import os
import subprocess
import sys
import time

from zabblo_e2e import Game, check, require_display, run, save_screenshot, screenshot_path

HERE = os.path.dirname(os.path.abspath(__file__))
SKIN_FOLDER = os.path.join(HERE, "..", "..", "resources", "skin")
WIDTH, HEIGHT = 846, 480
NEW_AREA = (130, 60, 100, 25)
OPTION_AREA = (230, 60, 100, 25)
ABORT_AREA = (330, 60, 100, 25)
QUIT_AREA = (430, 60, 100, 25)
WEB_AREA = (600, 5, 80, 65)
# The face around the play display at (77, 93), 690 x 338: above, left, right, below.
FACE_AROUND_DISPLAY = [(0, 0, 846, 93), (0, 93, 77, 338), (767, 93, 79, 338), (0, 431, 846, 49)]
ON_FRAME = (55, 300)  # inside the shape, outside every hot spot and the play display
SHAPE_EXTENTS = "763x443+43+18"
CLOSE_ENOUGH = 6  # ImageMagick and the game may round a JPEG's colours differently


class Face:
    """One of the shipped skin faces, decoded by ImageMagick."""

    def __init__(self, name):
        self.data = subprocess.run(["convert", os.path.join(SKIN_FOLDER, name), "-depth", "8", "rgb:-"],
                                   check=True, capture_output=True, timeout=20).stdout
        check(len(self.data) == WIDTH * HEIGHT * 3, "unexpected size of " + name)

    def pixel(self, x, y):
        i = (y * WIDTH + x) * 3
        return tuple(self.data[i:i + 3])


SKIN_ON = Face("skin_on.jpg")
SKIN_OFF = Face("skin_off.jpg")
SKIN_MASK = Face("skin_mask.bmp")  # black inside the window's shape


def inside_shape(x, y):
    return SKIN_MASK.pixel(x, y) == (0, 0, 0)


class Screen:
    """The whole screen as the X server shows it (after shaping and compositing).
    ImageMagick reads the root window in one piece; xwd would rebuild it from the
    windows' own contents and ignore their shapes."""

    def __init__(self):
        info = run("xwininfo", "-root")
        self.width = int(info.split("Width:")[1].split()[0])
        self.data = subprocess.run(["import", "-window", "root", "-depth", "8", "rgb:-"], check=True,
                                   capture_output=True, timeout=20).stdout

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.data[i:i + 3])


def sample_points(area, step=7):
    """Points spread over `area` of the window that lie inside its shape."""
    left, top, width, height = area
    return [(x, y) for y in range(top + 2, top + height - 1, step)
            for x in range(left + 2, left + width - 1, step) if inside_shape(x, y)]


def shows(screen, origin, face, area):
    """True when the screen shows `face` over `area` of the window."""
    ox, oy = origin
    for x, y in sample_points(area):
        got = screen.pixel(ox + x, oy + y)
        want = face.pixel(x, y)
        if max(abs(a - b) for a, b in zip(got, want)) > CLOSE_ENOUGH:
            return False
    return True


def faces_differ(area):
    return any(SKIN_ON.pixel(x, y) != SKIN_OFF.pixel(x, y) for x, y in sample_points(area))


def wait_until(condition, timeout=5, what="condition"):
    deadline = time.time() + timeout
    while time.time() < deadline:
        if condition():
            return
        time.sleep(0.05)
    raise AssertionError("timed out waiting for " + what)


def pointer_to(game, x, y):
    ox, oy = game.origin()
    # No --sync: it waits for ever when the pointer is already there.
    run("xdotool", "mousemove", str(ox + x), str(oy + y))


def middle(area):
    left, top, width, height = area
    return left + width // 2, top + height // 2


def check_shape(game, root_before):
    info = run("xwininfo", "-shape", "-id", game.window)
    check("%dx%d" % (WIDTH, HEIGHT) in info.split("-geometry")[1].split()[0],
          "window size: " + info.split("-geometry")[1].split()[0])
    extents = info.split("Window shape extents:")[1].split()[0]
    check(extents == SHAPE_EXTENTS, "bounding shape " + extents)
    frame = run("xprop", "-id", game.window, "_NET_FRAME_EXTENTS", check=False)
    check("= 0, 0, 0, 0" in frame or "not found" in frame, "the window has a frame: " + frame)

    # Outside the shape the screen keeps what was there before; inside it shows the face.
    ox, oy = game.origin()
    screen = Screen()
    outside = [(x, y) for y in range(0, HEIGHT, 5) for x in range(0, WIDTH, 5) if not inside_shape(x, y)]
    check(len(outside) > 1000, "the mask leaves little outside")
    for x, y in outside:
        check(screen.pixel(ox + x, oy + y) == root_before.pixel(ox + x, oy + y),
              "the window covers (%d, %d) outside its shape" % (x, y))
    for strip in FACE_AROUND_DISPLAY:
        check(shows(screen, (ox, oy), SKIN_ON, strip), "the face is not shown in %s" % (strip,))


def check_hover(game):
    check(faces_differ(NEW_AREA), "the shipped faces look alike over NEW")
    origin = game.origin()
    pointer_to(game, *middle(NEW_AREA))
    wait_until(lambda: shows(Screen(), origin, SKIN_OFF, NEW_AREA), what="NEW highlighted")
    screen = Screen()
    check(shows(screen, origin, SKIN_ON, OPTION_AREA), "OPTION highlighted with NEW")
    save_screenshot(screenshot_path("skin_hover_new.png"))

    pointer_to(game, *middle(OPTION_AREA))
    wait_until(lambda: shows(Screen(), origin, SKIN_OFF, OPTION_AREA),
               what="OPTION highlighted")
    check(shows(Screen(), origin, SKIN_ON, NEW_AREA), "NEW not restored")

    pointer_to(game, *middle(WEB_AREA))
    wait_until(lambda: shows(Screen(), origin, SKIN_ON, OPTION_AREA), what="OPTION restored")
    check(shows(Screen(), origin, SKIN_ON, WEB_AREA), "the emblem changed under the pointer")

    pointer_to(game, *ON_FRAME)


def click(game, x, y, button=1):
    pointer_to(game, x, y)
    run("xdotool", "click", str(button))


def check_preview_commands(game):
    origin = game.origin()
    hot_spots = [(OPTION_AREA, "OPTION"), (ABORT_AREA, "ABORT"), (NEW_AREA, "NEW"), (WEB_AREA, "WEB")]
    for area, word in hot_spots:
        before = len(game.output().split())
        click(game, *middle(area))
        wait_until(lambda: len(game.output().split()) > before, what=word)
        ran = game.output().split()[before:]
        check(ran == [word], "a click on %s ran %s" % (word, ran))
        # The area rests on the normal face although the pointer is still over it.
        wait_until(lambda: shows(Screen(), origin, SKIN_ON, area), what=word + " restored")

    before = game.output()
    click(game, *middle(ABORT_AREA), button=3)
    click(game, *ON_FRAME, button=3)
    time.sleep(0.3)
    check(game.output() == before, "a right click ran a command")
    check(game.origin() == origin, "a right click moved the window")


def check_game_commands(game):
    game.key("1")
    check(game.wait_for_text("Get Ready..."), "1 did not start a match")
    click(game, *middle(ABORT_AREA))
    check(game.wait_for_text("Aborted by User"), "a click on ABORT did not abort")

    # NEW opens the opponent dialog, and its area stays highlighted meanwhile.
    origin = game.origin()
    windows_before = set(run("xdotool", "search", "--onlyvisible", "--pid",
                             str(game.process.pid)).split())
    click(game, *middle(NEW_AREA))

    def dialog():
        found = set(run("xdotool", "search", "--onlyvisible", "--pid", str(game.process.pid),
                        check=False).split())
        return found - windows_before

    wait_until(lambda: dialog(), what="the opponent dialog")
    check(shows(Screen(), origin, SKIN_OFF, NEW_AREA), "NEW not highlighted under the dialog")
    # The dialog has no cancel key: its Cancel button (65 x 26 at (16, 89)) closes it.
    run("xdotool", "mousemove", "--window", next(iter(dialog())), "48", "102")
    time.sleep(0.1)
    run("xdotool", "click", "1")
    wait_until(lambda: not dialog(), what="the dialog to close")
    wait_until(lambda: shows(Screen(), origin, SKIN_ON, NEW_AREA), what="NEW restored")


def check_drag(game):
    x0, y0 = game.origin()
    pointer_to(game, *ON_FRAME)
    run("xdotool", "mousedown", "1")
    try:
        for step in range(1, 7):
            run("xdotool", "mousemove", str(x0 + ON_FRAME[0] + 10 * step),
                str(y0 + ON_FRAME[1] + 7 * step))
            time.sleep(0.03)
    finally:
        run("xdotool", "mouseup", "1")
    wait_until(lambda: game.origin() == (x0 + 60, y0 + 42), what="the window to follow the pointer")


def opacity(window):
    text = run("xprop", "-id", window, "_NET_WM_WINDOW_OPACITY", check=False)
    if "=" not in text:
        return None
    return int(text.split("=")[1].strip())


def check_fading(executable, face_only):
    """Under a compositing manager the window fades in at start and out at QUIT."""
    compositor = subprocess.Popen(["xcompmgr"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    game = None
    try:
        # xcompmgr names its selection window right before it takes the selection.
        wait_until(lambda: '"xcompmgr"' in run("xwininfo", "-root", "-tree"), what="xcompmgr")
        game = Game(executable)
        seen = []
        deadline = time.time() + 10
        while time.time() < deadline:
            value = opacity(game.window)
            if value is None and seen:
                break
            if value is not None and (not seen or seen[-1] != value):
                seen.append(value)
        check(seen and seen[0] < 0xFFFFFFFF, "no fade-in seen: %s" % seen)
        check(seen == sorted(seen), "the fade-in went back: %s" % seen)
        check(opacity(game.window) is None, "the window stayed translucent after the fade-in")

        seen = []
        pointer_to(game, *middle(QUIT_AREA))
        run("xdotool", "click", "1")
        while game.process.poll() is None and time.time() < deadline + 10:
            value = opacity(game.window)
            if value is not None and (not seen or seen[-1] != value):
                seen.append(value)
        check(game.process.poll() is not None, "QUIT did not end the program")
        check(len(seen) >= 2 and seen == sorted(seen, reverse=True) and seen[-1] < 0x80000000,
              "no fade-out seen: %s" % seen)
        if face_only:
            check("QUIT" in game.output().split(), "QUIT was not the command run")
    finally:
        if game:
            game.cleanup()
        compositor.terminate()
        compositor.wait(timeout=10)


def main(arguments):
    face_only = arguments[0] == "--face-only"
    executable = arguments[-1]
    require_display()
    # A coloured desktop, so that what lies outside the window's shape shows: the face
    # itself is black in its corners.
    run("xsetroot", "-solid", "#3a6ea5")
    root_before = Screen()
    game = Game(executable)
    try:
        game.activate()
        wait_until(lambda: shows(Screen(), game.origin(), SKIN_ON, FACE_AROUND_DISPLAY[0]),
                   what="the face")
        save_screenshot(screenshot_path("skin.png"))
        check_shape(game, root_before)
        check_hover(game)
        if face_only:
            check_preview_commands(game)
        else:
            check_game_commands(game)
        check_drag(game)
    finally:
        game.cleanup()
    check_fading(executable, face_only)


if __name__ == "__main__":
    main(sys.argv[1:])
