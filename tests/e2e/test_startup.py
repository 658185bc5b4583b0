"""Start-up and shutdown of the real program: the private temporary folder with the
music library and the module, the music rising at the start and following the S
key, and the folder gone after the window's close command and after SIGTERM."""

import os
import signal
import stat
import sys
import time

from zabblo_e2e import Game, check, require_display, run


def wait_until(condition, timeout, what):
    deadline = time.time() + timeout
    while time.time() < deadline:
        if condition():
            return
        time.sleep(0.05)
    raise AssertionError(what)


def main(executable):
    require_display()
    game = Game(executable)
    try:
        game.activate()
        folders = game.game_folders()
        check(len(folders) == 1, "temporary folders: %s" % folders)
        folder = folders[0]
        check(stat.S_IMODE(os.stat(folder).st_mode) == 0o700, "folder mode")
        check(sorted(os.listdir(folder)) == ["bassmod.dll", "sound.mod"], os.listdir(folder))

        # The music starts at volume 0 and climbs to full volume within a second.
        wait_until(lambda: game.music_seconds() > 2.5, 10, "the music does not play")
        levels = game.music_levels(0, 2.0)
        check(levels[0] < 0.02, "the music starts loud: %s" % levels[:3])
        check(max(levels[10:]) > 0.05, "the music stays quiet: %s" % levels)
        check(sum(levels[1:4]) < sum(levels[10:13]), "the volume does not climb: %s" % levels)

        # S stops the music, and the next press starts it again.
        game.key("s")
        time.sleep(0.5)
        stopped_at = game.music_seconds()
        time.sleep(0.6)
        check(max(game.music_levels(stopped_at, stopped_at + 0.5)) < 1e-4, "S did not stop the music")
        game.key("s")
        time.sleep(0.6)
        playing_at = game.music_seconds() - 0.4
        check(max(game.music_levels(playing_at, playing_at + 0.3)) > 0.02, "S did not restart it")

        # The window manager's close command ends the program and removes the folder.
        run("xdotool", "key", "alt+F4")
        game.process.wait(timeout=10)
        check(not os.path.exists(folder), "the folder is left after closing")
    finally:
        game.cleanup()

    game = Game(executable)
    try:
        wait_until(lambda: len(game.game_folders()) == 1, 10, "no temporary folder")
        folder = game.game_folders()[0]
        game.process.send_signal(signal.SIGTERM)
        check(game.process.wait(timeout=10) == 0, "SIGTERM did not end the program cleanly")
        check(not os.path.exists(folder), "the folder is left after SIGTERM")
    finally:
        game.cleanup()


if __name__ == "__main__":
    main(sys.argv[1])
