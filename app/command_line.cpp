/*
 * Answers the information requests, which the program prints before any window or application
 * object is made.
 */
#include "app/command_line.h"

#include <cstring>

namespace zabblo {

std::optional<std::string> InformationRequest(int argc, const char* const* argv) {
    if (argc < 2) {
        return std::nullopt;
    }
    // ZABBLO_VERSION must expand to a string literal, because it is joined to the literals around
    // it.
    if (std::strcmp(argv[1], "--version") == 0) {
        return std::string("zabblo " ZABBLO_VERSION "\n");
    }
    if (std::strcmp(argv[1], "--help") == 0) {
        return std::string(
            "Usage: zabblo [FULLSCREEN]\n"
            "A two-player bat-and-ball game: against the computer, a friend at the same\n"
            "keyboard, or over the network.\n"
            "\n"
            "  FULLSCREEN   fill the screen (an 800x600 display scaled to fit)\n"
            "  --help       show this text and exit\n"
            "  --version    show the version and exit\n"
            "\n"
            "Keys: 1 or Enter plays the computer, 2 a second player (Q/A), N or Space\n"
            "chooses the opponent, Up/Down move your paddle, Esc aborts, M switches the\n"
            "sound effects and S the music.\n");
    }
    // Any other first parameter, FULLSCREEN for one, is left for the game to read.
    return std::nullopt;
}

} // namespace zabblo
