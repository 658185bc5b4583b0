#pragma once

#include "ui/hot_spots.h"

#include <QImage>
#include <QWidget>
#include <functional>
#include <vector>

namespace zabblo {

// The face of the skinned main window (the window's Image1): it shows its own copy
// of the normal face, highlights the hot spot under the pointer from the
// highlighted face, runs a hot spot's command on a left press and drags the window
// on a left press anywhere else. It lies behind its sibling controls, so the play
// display stays in front of it.
class TSkinFace : public QWidget {
    Q_OBJECT
public:
    TSkinFace(QImage skinOn, QImage skinOff, std::vector<THotSpot> hotSpots,
              QWidget* parent = nullptr);

    const QImage SkinOn;  // the normal face; never drawn on
    const QImage SkinOff; // the highlighted face; never drawn on
    std::vector<THotSpot> HotSpots;
    // The number (from 1) of the hot spot under the pointer as the last move over
    // the face reported it, or -1.
    int HotIndex = -1;
    // Runs a hot spot's command word; the main window binds it to its commands.
    std::function<void(const QString&)> RunCommand;

    // What the face shows now.
    const QImage& Picture() const { return picture_; }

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
    // The face a hot spot's area shows when it is not under the pointer.
    const QImage& RestingFace(const THotSpot& hotSpot) const;
    void CopyArea(const QImage& source, const QRect& area);

    QImage picture_;
    bool draggingByHand_ = false;
    QPoint dragStartPointer_;
    QPoint dragStartWindow_;
};

} // namespace zabblo
