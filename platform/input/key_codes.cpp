#include "platform/input/key_codes.h"

namespace zabblo {

namespace {

// With NumLock off the keypad sends its navigation keys; map them back to the
// digits printed on the keys.
int KeypadDigit(int qtKey) {
    switch (qtKey) {
    case Qt::Key_Insert:
        return Qt::Key_0;
    case Qt::Key_End:
        return Qt::Key_1;
    case Qt::Key_Down:
        return Qt::Key_2;
    case Qt::Key_PageDown:
        return Qt::Key_3;
    case Qt::Key_Left:
        return Qt::Key_4;
    case Qt::Key_Clear:
        return Qt::Key_5;
    case Qt::Key_Right:
        return Qt::Key_6;
    case Qt::Key_Home:
        return Qt::Key_7;
    case Qt::Key_Up:
        return Qt::Key_8;
    case Qt::Key_PageUp:
        return Qt::Key_9;
    case Qt::Key_Delete:
        return Qt::Key_Period;
    default:
        return qtKey;
    }
}

} // namespace

int NormalizedKey(int qtKey, Qt::KeyboardModifiers modifiers) {
    if (modifiers & Qt::KeypadModifier) {
        return KeypadKey(KeypadDigit(qtKey));
    }
    return qtKey;
}

} // namespace zabblo
