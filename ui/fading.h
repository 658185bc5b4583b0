#pragma once

#include <QtGlobal>

class QWidget;

namespace zabblo {

// The window's alpha (0 to 255) for an opacity in percent (0 to 100), truncated.
inline constexpr int FadeAlpha(int percent) {
    return percent * 255 / 100;
}

// The value of the window's _NET_WM_WINDOW_OPACITY property for an opacity in
// percent: the alpha repeated in all four bytes, so that 100 % is fully opaque.
inline constexpr quint32 FadeOpacityValue(int percent) {
    return quint32(FadeAlpha(percent)) * 0x01010101u;
}

// Makes `window`'s top-level window translucent with the given opacity and
// repaints it at once, so that each step of a fade loop shows. The window stays
// translucent until EndFade. Does nothing unless `fadeSupported` is set and the
// program runs on X11.
void FadeWindow(QWidget* window, int percent, bool fadeSupported);

// Makes `window`'s top-level window an ordinary opaque window again and repaints
// it at once. Does nothing unless `fadeSupported` is set and the program runs on X11.
void EndFade(QWidget* window, bool fadeSupported);

// True when the window system shows translucent windows: on X11, when a
// compositing manager owns the selection _NET_WM_CM_S<screen> of the program's
// screen. False on every other platform.
bool WindowSystemShowsTranslucency();

} // namespace zabblo
