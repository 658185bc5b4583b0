"""Two copies of the real program play over loopback: one creates a game through
the opponent and connection dialogs and hosts, the other joins it; captions,
positions and a point reach both sides, and the host notices a killed client."""

import os
import random
import signal
import sys
import time

from zabblo_e2e import (Game, SecondDisplay, check, require_display, run, save_screenshot,
                        screenshot_path)


def new_windows(game, known):
    return [w for w in run("xdotool", "search", "--onlyvisible", "--pid", str(game.process.pid),
                           check=False).split() if w not in known]


def wait_for_window(game, known, what, timeout=10):
    deadline = time.time() + timeout
    while time.time() < deadline:
        found = new_windows(game, known)
        if found:
            time.sleep(0.3)
            return found[0]
        time.sleep(0.05)
    raise AssertionError("no " + what)


def click_in(window, x, y):
    run("xdotool", "mousemove", "--window", window, str(x), str(y))
    time.sleep(0.15)
    run("xdotool", "click", "1")
    time.sleep(0.2)


def type_text(text):
    run("xdotool", "type", "--delay", "30", text)


def open_network_game(game, fields):
    """N, "Human (over Network)", OK, then the connection dialog filled by keys."""
    game.activate()
    known = {game.window}
    game.key("n")
    dialog = wait_for_window(game, known, "opponent dialog")
    click_in(dialog, 60, 34)   # the "Human (over Network)" label
    click_in(dialog, 171, 102)  # OK
    connection = wait_for_window(game, known | {dialog}, "connection dialog")
    run("xdotool", "windowactivate", "--sync", connection, check=False)
    time.sleep(0.2)
    for mnemonic, text in fields:
        game.key("alt+" + mnemonic)
        time.sleep(0.2)
        if text is not None:
            game.key("ctrl+a")
            type_text(text)
    game.key("Return")
    return known | {dialog, connection}


def close_name_box(game, known):
    """The box showing a player's name: closed with Enter."""
    box = wait_for_window(game, known, "player name box")
    run("xdotool", "windowactivate", "--sync", box, check=False)
    time.sleep(0.2)
    game.key("Return")


def ball_position(game):
    screen = game.screen()
    for y in range(10, 340, 2):
        for x in range(70, 630, 2):
            if sum(game.surface_pixel(screen, x, y)) > 500 and \
                    sum(game.surface_pixel(screen, x + 6, y)) > 500:
                return x, y
    return None


def main(executable):
    require_display()
    port = str(random.randint(20000, 40000))
    quiet = {"SDL_AUDIODRIVER": "dummy"}
    host = Game(executable, audio=False, env=quiet)
    client = None
    # The client plays on a screen of its own, as on a second machine.
    second = SecondDisplay()
    try:
        known = open_network_game(host, [("n", None), ("s", "Test session"), ("p", "Alice"),
                                         ("o", port)])
        close_name_box(host, known)
        check(host.wait_for_text("Waiting for Player to join..."), "the host does not wait")

        with second.active():
            client = Game(executable, audio=False, env=quiet)
            known_client = open_network_game(client, [("j", None), ("a", "127.0.0.1"),
                                                      ("p", "Bob"), ("o", port)])
            close_name_box(client, known_client)
        close_name_box(host, known)

        def caption(game, screen=None):
            if screen:
                with screen.active():
                    return game.caption()
            return game.caption()

        deadline = time.time() + 10
        while time.time() < deadline and not (caption(host).endswith(" HOST") and
                                              caption(client, second).endswith(" CLIENT")):
            time.sleep(0.1)
        check(caption(host) == "Zabblo by Quillan of Quendolin HOST", caption(host))
        check(caption(client, second) == "Zabblo by Quillan of Quendolin CLIENT",
              caption(client, second))

        # After the holds the client's ball follows the host's.
        time.sleep(6.5)
        save_screenshot(screenshot_path("network_host.png"))
        with second.active():
            save_screenshot(screenshot_path("network_client.png"))
        positions = []
        for _ in range(5):
            a = ball_position(host)
            with second.active():
                b = ball_position(client)
            if a and b:
                positions.append((a, b))
            time.sleep(0.2)
        # The two screens are read one after the other, so the client's ball is
        # compared with the host's a moment later: near it, and moving with it.
        check(len(positions) >= 3, "no ball on both sides: %s" % positions)
        check(all(abs(a[0] - b[0]) <= 60 for a, b in positions),
              "the client's ball does not follow the host's: %s" % positions)
        host_moves = positions[-1][0][0] - positions[0][0][0]
        client_moves = positions[-1][1][0] - positions[0][1][0]
        check(abs(client_moves) > 20 and (host_moves > 0) == (client_moves > 0),
              "the client's ball does not move with the host's: %s" % positions)

        # Neither player moves: a point comes soon, and both sides show it.
        deadline = time.time() + 30
        score = None
        while time.time() < deadline and score is None:
            for text in ("1  0", "0  1"):
                if host.shows_text(host.screen(), text):
                    score = text
            time.sleep(0.2)
        check(score is not None, "no point on the host")
        with second.active():
            check(client.wait_for_text(score, timeout=3), "the point did not reach the client")

        # A killed client is noticed by the host within its liveness timeout.
        client.process.send_signal(signal.SIGKILL)
        client.process.wait()
        check(host.wait_for_text("Connection Lost", timeout=6), "the host did not notice")
    finally:
        host.cleanup()
        if client:
            with second.active():
                client.cleanup()
        second.close()


if __name__ == "__main__":
    main(sys.argv[1])
