"""The real program: the title, a match started and aborted by keys, and the
sound-effects switch."""

import sys
import time

from zabblo_e2e import TITLE, Game, check, require_display, save_screenshot, screenshot_path

WHITE_ENOUGH = 500  # the classic sprites are white with a grey rim


def main(executable):
    require_display()
    game = Game(executable)
    try:
        game.activate()
        check(game.wait_for_text(TITLE), "the title is not shown")
        check(game.caption() == TITLE, "caption: " + game.caption())
        save_screenshot(screenshot_path("title.png"))

        game.key("1")
        started = time.time()
        check(game.wait_for_text("Get Ready..."), "1 did not start a match")
        time.sleep(max(0, 4.5 - (time.time() - started)))
        check(game.shows_text(game.screen(), "Get Ready..."), "the hold ended early")
        screen = game.wait_for_play(1.5)
        held = time.time() - started
        check(4.8 < held < 6.5, "the hold lasted %.1f s" % held)
        save_screenshot(screenshot_path("classic_play.png"))
        # The left paddle stands at its start place (50, 115), 12 x 107.
        for y in (118, 168, 218):
            check(sum(game.surface_pixel(screen, 56, y)) > WHITE_ENOUGH, "left paddle at y %d" % y)
        check(sum(game.surface_pixel(screen, 56, 230)) < WHITE_ENOUGH, "left paddle too long")
        # The right paddle's column and the ball near the middle are drawn.
        check(any(sum(game.surface_pixel(screen, 644, y)) > WHITE_ENOUGH for y in range(60, 290, 4)),
              "right paddle missing")
        check(any(sum(game.surface_pixel(screen, x, y)) > WHITE_ENOUGH
                  for x in range(330, 380, 3) for y in range(150, 200, 3)), "ball missing")

        # Escape aborts and plays "lose".
        before = game.effects_position()
        game.key("Escape")
        check(game.wait_for_text("Aborted by User"), "Escape did not abort")
        check(game.effects_peak(before, 1.0) > 1000, "no sound after Escape")

        game.key("Return")
        check(game.wait_for_text("Get Ready..."), "Enter did not start a match")

        # M switches the effects off, and the next press on again.
        game.key("m")
        time.sleep(0.3)
        before = game.effects_position()
        game.key("Escape")
        check(game.wait_for_text("Aborted by User"), "Escape did not abort")
        check(game.effects_peak(before, 1.0) == 0, "effects still sound after M")
        game.key("m", hold=0.5)  # a long press still switches once
        time.sleep(0.2)
        before = game.effects_position()
        game.key("Escape")
        check(game.effects_peak(before, 1.0) > 1000, "effects still off after the second M")
    finally:
        game.cleanup()


if __name__ == "__main__":
    main(sys.argv[1])
