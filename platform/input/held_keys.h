#pragma once

#include <QKeyEvent>
#include <unordered_set>

namespace zabblo {

// The keys held down on the main window, kept from its press and release events.
// Autorepeat is ignored; the set is emptied when the window loses activation,
// since the releases then go elsewhere.
//
// The input is read once per frame, so a key pressed and released again between
// two frames (a quick tap, or a key sent by a program) would go unseen: such a
// key counts as held until the frame ends.
class HeldKeys {
public:
    void Press(const QKeyEvent& event);
    void Release(const QKeyEvent& event);
    void Clear();
    // Forgets the taps of the frame that has just been read.
    void EndFrame() { tapped_.clear(); }
    bool Contains(int key) const { return held_.count(key) != 0 || tapped_.count(key) != 0; }
    bool Empty() const { return held_.empty() && tapped_.empty(); }

private:
    std::unordered_set<int> held_;
    std::unordered_set<int> tapped_;
};

} // namespace zabblo
