#include "ui/skin_face.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QWindow>

namespace zabblo {

TSkinFace::TSkinFace(QImage skinOn, QImage skinOff, std::vector<THotSpot> hotSpots, QWidget* parent)
    : QWidget(parent), SkinOn(skinOn.convertToFormat(QImage::Format_RGB32)),
      HotSpots(std::move(hotSpots)), highlighted_(HotSpots.size(), false) {
    const QRect bounds = HotSpotBounds(HotSpots);
    highlightedOrigin_ = bounds.topLeft();
    highlightedPart_ = skinOff.copy(bounds).convertToFormat(QImage::Format_RGB32);
    setObjectName(QStringLiteral("Image1"));
    // The face covers every pixel it owns, so nothing needs erasing beneath it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Hot spots follow the pointer without a button held.
    setMouseTracking(true);
    setGeometry(QRect(QPoint(0, 0), SkinOn.size()));
    // Behind every sibling, whenever it was made: the play display stays in front.
    lower();
}

void TSkinFace::Image1MouseMove(QPoint position) {
    const int hit = HotSpotAt(HotSpots, position);
    if (hit == HotIndex) {
        // Still over the same hot spot (the cursor is already the hand), or still
        // over no hot spot.
        if (hit == -1) {
            unsetCursor();
        }
        return;
    }
    if (HotIndex != -1) {
        Highlight(HotIndex - 1, RestsHighlighted(HotSpots[HotIndex - 1]));
    }
    if (hit != -1) {
        Highlight(hit - 1, true);
        setCursor(Qt::PointingHandCursor);
    } else {
        unsetCursor();
    }
    HotIndex = hit;
}

void TSkinFace::Image1MouseDown(Qt::MouseButton button, QPoint globalPosition) {
    if (button != Qt::LeftButton) {
        return;
    }
    if (HotIndex == -1) {
        StartDrag(globalPosition);
        return;
    }
    // The command may run a nested event loop that moves the highlight or even
    // ends the program; the area restored afterwards is the one pressed now.
    const int pressed = HotIndex;
    const THotSpot hotSpot = HotSpots[pressed - 1];
    if (!hotSpot.Toggle) {
        Highlight(pressed - 1, true);
    }
    const QPointer<TSkinFace> alive(this);
    if (RunCommand) {
        RunCommand(hotSpot.Name);
    }
    if (!alive) {
        return;
    }
    Highlight(pressed - 1, RestsHighlighted(HotSpots[pressed - 1]));
    HotIndex = -1;
}

void TSkinFace::StartDrag(QPoint globalPosition) {
    QWidget* top = window();
    if (QWindow* handle = top->windowHandle(); handle != nullptr && handle->startSystemMove()) {
        return;
    }
    draggingByHand_ = true;
    dragStartPointer_ = globalPosition;
    dragStartWindow_ = top->pos();
}

bool TSkinFace::RestsHighlighted(const THotSpot& hotSpot) {
    return hotSpot.Toggle && hotSpot.Down;
}

void TSkinFace::Highlight(int index, bool highlighted) {
    highlighted_[std::size_t(index)] = highlighted;
    update(HotSpots[std::size_t(index)].Area());
}

void TSkinFace::PaintFace(QPainter& painter, const QRect& area) const {
    painter.drawImage(area.topLeft(), SkinOn, area);
    for (std::size_t i = 0; i < HotSpots.size(); ++i) {
        const QRect shown = HotSpots[i].Area() & area;
        if (highlighted_[i] && !shown.isEmpty()) {
            painter.drawImage(shown.topLeft(), highlightedPart_,
                              shown.translated(-highlightedOrigin_));
        }
    }
}

QImage TSkinFace::Picture() const {
    QImage picture(SkinOn.size(), QImage::Format_RGB32);
    QPainter painter(&picture);
    PaintFace(painter, picture.rect());
    return picture;
}

void TSkinFace::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    PaintFace(painter, event->rect());
}

void TSkinFace::mouseMoveEvent(QMouseEvent* event) {
    if (draggingByHand_) {
        if (event->buttons() & Qt::LeftButton) {
            window()->move(dragStartWindow_ + event->globalPosition().toPoint() -
                           dragStartPointer_);
            return;
        }
        // The release went elsewhere; the drag is over.
        draggingByHand_ = false;
    }
    Image1MouseMove(event->position().toPoint());
}

void TSkinFace::mousePressEvent(QMouseEvent* event) {
    Image1MouseDown(event->button(), event->globalPosition().toPoint());
}

void TSkinFace::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        draggingByHand_ = false;
    }
}

} // namespace zabblo
