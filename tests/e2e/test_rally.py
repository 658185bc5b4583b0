"""A rally against the computer in the real program: the paddle follows Up and
Down, the ball bounces off a wall with "bang", and Escape ends the match."""

import sys
import time

from zabblo_e2e import Game, check, require_display, save_screenshot, screenshot_path

WHITE_ENOUGH = 500


def paddle_top(game, screen, x=56):
    """The top row of the left paddle, found along its column."""
    for y in range(0, 350):
        if sum(game.surface_pixel(screen, x, y)) > WHITE_ENOUGH and \
                sum(game.surface_pixel(screen, x, y + 50)) > WHITE_ENOUGH:
            return y
    return None


def main(executable):
    require_display()
    game = Game(executable)
    try:
        game.activate()
        game.key("1")
        check(game.wait_for_text("Get Ready..."), "1 did not start a match")
        screen = game.wait_for_play()
        played_from = game.effects_position()
        start = paddle_top(game, screen)
        check(start is not None and abs(start - 115) <= 2, "left paddle starts at %s" % start)

        # The ball leaves the centre down and to the right, and meets the bottom
        # wall about 1.4 s into the rally, long before it reaches a paddle.
        check(game.effects_peak(played_from, 2.2) > 1000, "no bang at the wall bounce")

        game.key("Up", hold=0.4)
        up = paddle_top(game, game.screen())
        check(up is not None and up < start - 40, "Up moved the paddle from %s to %s" % (start, up))
        save_screenshot(screenshot_path("rally_classic.png"))
        game.key("Down", hold=0.6)
        down = paddle_top(game, game.screen())
        check(down is not None and down > up + 40, "Down moved the paddle from %s to %s" % (up, down))

        game.key("Escape")
        check(game.wait_for_text("Aborted by User"), "Escape did not abort")
    finally:
        game.cleanup()


if __name__ == "__main__":
    main(sys.argv[1])
