#pragma once

#include <QKeyEvent>
#include <unordered_set>

namespace zabblo {

// The keys held down on the main window, kept from its press and release events.
// Autorepeat is ignored; the set is emptied when the window loses activation,
// since the releases then go elsewhere.
class HeldKeys {
public:
    void Press(const QKeyEvent& event);
    void Release(const QKeyEvent& event);
    void Clear() { keys_.clear(); }
    bool Contains(int key) const { return keys_.count(key) != 0; }
    bool Empty() const { return keys_.empty(); }

private:
    std::unordered_set<int> keys_;
};

} // namespace zabblo
