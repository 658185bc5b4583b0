#pragma once

#include "ui/hot_spots.h"

#include <QImage>
#include <QWidget>
#include <functional>
#include <vector>

namespace zabblo {

// The face of the skinned main window (the window's Image1): it shows the normal
// face, highlights the hot spot under the pointer from the highlighted face, runs a
// hot spot's command on a left press and drags the window on a left press anywhere
// else. It lies behind its sibling controls, so the play display stays in front of
// it.
//
// Only the hot spots ever show the highlighted face, so the face keeps just the
// part of it that covers them, and paints each highlighted area over the normal
// face rather than drawing on a copy of it.
class TSkinFace : public QWidget {
    Q_OBJECT
public:
    TSkinFace(QImage skinOn, QImage skinOff, std::vector<THotSpot> hotSpots,
              QWidget* parent = nullptr);

    const QImage SkinOn; // the normal face; never drawn on
    // Their toggle states may change; their areas stay as they were made.
    std::vector<THotSpot> HotSpots;
    // The number (from 1) of the hot spot under the pointer as the last move over
    // the face reported it, or -1.
    int HotIndex = -1;
    // Runs a hot spot's command word; the main window binds it to its commands.
    std::function<void(const QString&)> RunCommand;

    // What the face shows now.
    QImage Picture() const;

    // Handlers of the pointer, in the face's coordinates.
    void Image1MouseMove(QPoint position);
    void Image1MouseDown(Qt::MouseButton button, QPoint globalPosition);

protected:
    // Moves the window with the pointer until the left button is released: the
    // window system's own move where it offers one, by hand otherwise.
    virtual void StartDrag(QPoint globalPosition);

    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Whether a hot spot's area shows the highlighted face when it is not under
    // the pointer.
    static bool RestsHighlighted(const THotSpot& hotSpot);
    void Highlight(int index, bool highlighted);
    void PaintFace(QPainter& painter, const QRect& area) const;

    // The part of the highlighted face that covers the hot spots, and where it lies.
    QImage highlightedPart_;
    QPoint highlightedOrigin_;
    // Per hot spot (from 0): whether its area shows the highlighted face now.
    std::vector<bool> highlighted_;
    bool draggingByHand_ = false;
    QPoint dragStartPointer_;
    QPoint dragStartWindow_;
};

} // namespace zabblo
