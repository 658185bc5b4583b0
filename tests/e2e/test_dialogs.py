"""The real program's opponent dialog: N opens it centred over the main window,
Cancel starts nothing, a drag moves it and it comes back where it was left, OK
starts a match against the chosen opponent.

The options dialog is opened by the OPTION hot spot of the skin; it is checked
here once that hot spot exists."""

import sys
import time

from zabblo_e2e import TITLE, Game, check, require_display, run, save_screenshot, screenshot_path

DIALOG_TITLE = r"^Play with\.\.\.\.$"  # a pattern for xdotool
DIALOG_SIZE = (218, 131)
# Places in the dialog's client area.
CANCEL = (16 + 32, 89 + 13)
OK = (139 + 32, 89 + 13)
HUMAN_LOCAL_LABEL = (41 + 20, 44 + 6)
BACKGROUND = (110, 70)  # bare metal between the rows and the buttons


def find_dialog(game):
    # --all: the window must match every condition, not any of them.
    return run("xdotool", "search", "--all", "--onlyvisible", "--pid", str(game.process.pid),
               "--name", DIALOG_TITLE, check=False).split()


def dialog_window(game, timeout=5):
    """The visible opponent dialog of this game, or None when it does not appear."""
    deadline = time.time() + timeout
    while time.time() < deadline:
        found = find_dialog(game)
        if found:
            return found[0]
        time.sleep(0.05)
    return None


def dialog_closes(game, timeout=5):
    deadline = time.time() + timeout
    while time.time() < deadline:
        found = find_dialog(game)
        if not found:
            return True
        time.sleep(0.05)
    return False


def geometry(window):
    info = run("xwininfo", "-id", window)

    def field(name):
        return int(info.split(name + ":")[1].split()[0])

    return (field("Absolute upper-left X"), field("Absolute upper-left Y"),
            field("Width"), field("Height"))


def outer_rect(window):
    """The window with its window-manager frame, if it has one."""
    x, y, width, height = geometry(window)
    extents = run("xprop", "-id", window, "_NET_FRAME_EXTENTS", check=False)
    left = right = top = bottom = 0
    if "=" in extents:
        left, right, top, bottom = (int(v) for v in extents.split("=")[1].split(","))
    return x - left, y - top, width + left + right, height + top + bottom


def click(window, place):
    x, y, _, _ = geometry(window)
    run("xdotool", "mousemove", str(x + place[0]), str(y + place[1]), "click", "1")
    time.sleep(0.3)


def drag(window, place, delta):
    x, y, _, _ = geometry(window)
    start = (x + place[0], y + place[1])
    run("xdotool", "mousemove", str(start[0]), str(start[1]), "mousedown", "1")
    time.sleep(0.3)  # the window manager takes over the move
    for step in (0.5, 1.0):
        run("xdotool", "mousemove", str(int(start[0] + delta[0] * step)),
            str(int(start[1] + delta[1] * step)))
        time.sleep(0.2)
    run("xdotool", "mouseup", "1")
    time.sleep(0.3)


def open_dialog(game):
    game.activate()
    game.key("n")
    window = dialog_window(game)
    check(window is not None, "N did not open the opponent dialog")
    return window


def main(executable):
    require_display()
    game = Game(executable)
    try:
        game.activate()
        check(game.wait_for_text(TITLE), "the title is not shown")

        # First showing: centred over the main window.
        window = open_dialog(game)
        main_x, main_y, main_width, main_height = outer_rect(game.window)
        x, y, width, height = geometry(window)
        check((width, height) == DIALOG_SIZE, "dialog size %dx%d" % (width, height))
        expected = (max(0, main_x + (main_width - width) // 2),
                    max(0, main_y + (main_height - height) // 2))
        check((x, y) == expected, "dialog at %s, expected %s" % ((x, y), expected))
        save_screenshot(screenshot_path("opponent_dialog.png"))

        # Cancel starts nothing.
        click(window, CANCEL)
        check(dialog_closes(game), "Cancel did not close the dialog")
        time.sleep(0.5)
        check(game.shows_text(game.screen(), TITLE), "Cancel changed the play area")

        # Dragged away, it comes back at the new place; OK starts a match.
        window = open_dialog(game)
        check(geometry(window)[:2] == expected, "the dialog moved between showings")
        drag(window, BACKGROUND, (60, -40))
        moved = geometry(window)[:2]
        check(moved == (expected[0] + 60, expected[1] - 40), "the drag moved it to %s" % (moved,))
        click(window, OK)
        check(dialog_closes(game), "OK did not close the dialog")
        check(game.wait_for_text("Get Ready..."), "OK did not start a match")

        # The choice and the place carry over: a second player at this keyboard.
        game.key("Escape")
        check(game.wait_for_text("Aborted by User"), "Escape did not abort")
        window = open_dialog(game)
        check(geometry(window)[:2] == moved, "the dialog did not come back where it was left")
        click(window, HUMAN_LOCAL_LABEL)
        click(window, OK)
        check(dialog_closes(game), "OK did not close the dialog")
        check(game.wait_for_text("Get Ready..."), "OK did not start the two-player match")
    finally:
        game.cleanup()


if __name__ == "__main__":
    main(sys.argv[1])
