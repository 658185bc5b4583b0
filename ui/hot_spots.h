#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <functional>
#include <vector>

namespace zabblo {

// The maker's home page, opened by the WEB hot spot.
inline constexpr char kHomePage[] = "https://zabblo.example.org/";

// A clickable area of the skin.
struct THotSpot {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    QString Name;        // the command word given to RunCommand
    bool Down = false;   // a latching button that is latched down
    bool Toggle = false; // a latching button: no press feedback; rests highlighted while Down

    // The painted area, right and bottom edges excluded.
    QRect Area() const { return QRect(Left, Top, Width, Height); }
    // The hit test is strict on all four edges, so neighbours share no point.
    bool Contains(QPoint point) const {
        return point.x() > Left && point.x() < Left + Width && point.y() > Top &&
               point.y() < Top + Height;
    }
};

// The five hot spots of the skin, numbered from 1: NEW, OPTION, ABORT, QUIT, WEB.
std::vector<THotSpot> SkinHotSpots();

// The smallest rectangle that holds every hot spot's area.
QRect HotSpotBounds(const std::vector<THotSpot>& hotSpots);

// The number (from 1) of the first hot spot that contains `point`, or -1.
int HotSpotAt(const std::vector<THotSpot>& hotSpots, QPoint point);

// The commands the hot spots run, bound by the main window.
struct SkinCommands {
    std::function<void()> do_new;
    std::function<void()> do_option;
    std::function<void()> do_abort;
    std::function<void()> do_quit;
    std::function<void()> do_web;
};

// Runs the command whose name is exactly `word` (case matters); any other word
// does nothing.
void RunCommand(const QString& word, const SkinCommands& commands);

} // namespace zabblo
