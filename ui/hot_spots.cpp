/*
 * Builds the skin's fixed hot spot list, finds the hot spot under a point, and sends a command
 * word to the matching SkinCommands callback.
 */
#include "ui/hot_spots.h"

namespace zabblo {

std::vector<THotSpot> SkinHotSpots() {
    std::vector<THotSpot> hotSpots;
    const char* const buttons[] = {"NEW", "OPTION", "ABORT", "QUIT"};
    int left = 130;
    for (const char* name : buttons) {
        // NEW, OPTION, ABORT and QUIT sit edge to edge at x 130, 230, 330 and 430, each 100 x 25
        // at y 60.
        hotSpots.push_back({left, 60, 100, 25, QString::fromLatin1(name)});
        left += 100;
    }
    hotSpots.push_back({600, 5, 80, 65, QStringLiteral("WEB")});
    return hotSpots;
}

QRect HotSpotBounds(const std::vector<THotSpot>& hotSpots) {
    QRect bounds;
    for (const THotSpot& hotSpot : hotSpots) {
        // Uniting with the initially null QRect yields the first area itself. An empty list gives
        // a null rectangle.
        bounds |= hotSpot.Area();
    }
    return bounds;
}

int HotSpotAt(const std::vector<THotSpot>& hotSpots, QPoint point) {
    for (std::size_t i = 0; i < hotSpots.size(); ++i) {
        if (hotSpots[i].Contains(point)) {
            return int(i) + 1;
        }
    }
    return -1;
}

void RunCommand(const QString& word, const SkinCommands& commands) {
    const std::pair<const char*, const std::function<void()>*> table[] = {
        {"NEW", &commands.do_new},   {"OPTION", &commands.do_option}, {"ABORT", &commands.do_abort},
        {"QUIT", &commands.do_quit}, {"WEB", &commands.do_web},
    };
    for (const auto& [name, command] : table) {
        if (word == QLatin1String(name)) {
            // An unbound, empty function is skipped, but the word still counts as matched.
            if (*command) {
                (*command)();
            }
            return;
        }
    }
}

} // namespace zabblo
