#include "ui/skin_face.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QWindow>

namespace zabblo {

TSkinFace::TSkinFace(QImage skinOn, QImage skinOff, std::vector<THotSpot> hotSpots, QWidget* parent)
    : QWidget(parent), SkinOn(std::move(skinOn)), SkinOff(std::move(skinOff)),
      HotSpots(std::move(hotSpots)), picture_(SkinOn.convertToFormat(QImage::Format_RGB32)) {
    setObjectName(QStringLiteral("Image1"));
    // The face covers every pixel it owns, so nothing needs erasing beneath it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Hot spots follow the pointer without a button held.
    setMouseTracking(true);
    setGeometry(QRect(QPoint(0, 0), picture_.size()));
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
        const THotSpot& previous = HotSpots[HotIndex - 1];
        CopyArea(RestingFace(previous), previous.Area());
    }
    if (hit != -1) {
        CopyArea(SkinOff, HotSpots[hit - 1].Area());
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
        CopyArea(SkinOff, hotSpot.Area());
    }
    const QPointer<TSkinFace> alive(this);
    if (RunCommand) {
        RunCommand(hotSpot.Name);
    }
    if (!alive) {
        return;
    }
    CopyArea(RestingFace(HotSpots[pressed - 1]), hotSpot.Area());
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

const QImage& TSkinFace::RestingFace(const THotSpot& hotSpot) const {
    return hotSpot.Toggle && hotSpot.Down ? SkinOff : SkinOn;
}

void TSkinFace::CopyArea(const QImage& source, const QRect& area) {
    QPainter painter(&picture_);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(area.topLeft(), source, area);
    painter.end();
    update(area);
}

void TSkinFace::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect area = event->rect();
    painter.drawImage(area.topLeft(), picture_, area);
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
