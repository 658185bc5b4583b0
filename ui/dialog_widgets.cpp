/*
 * Builds the frameless dialog base TMetalDialog and the small controls it places on itself:
 * box-only check boxes, clickable silver labels, flat buttons framed on hover and a stretched
 * background picture. A press on the picture goes through OnMouseDown to Image1MouseDown and
 * MoveWindowWithMouse, which hands a left-button drag to the window system or else attaches a
 * ManualWindowMove filter to the picture that follows the pointer until no button is held. The
 * dialog centres itself over the main window, or the primary screen's free area, on its first
 * showing only, as recorded in placed_.
 */
#include "ui/dialog_widgets.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QWindow>
#include <algorithm>

namespace zabblo {

namespace {

const QColor kSilver(192, 192, 192);
constexpr int kBoxSize = 13;

// Sets both roles: labels draw their text in WindowText, and TSpeedButton::paintEvent reads
// ButtonText for its caption.
void PaintSilver(QWidget* widget) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, kSilver);
    palette.setColor(QPalette::ButtonText, kSilver);
    widget->setPalette(palette);
}

// Moves the window by hand with the pointer's moves over the grip, for drags the
// window system does not take over. It removes itself when the last button is
// released.
class ManualWindowMove : public QObject {
public:
    // offset_ is the press point's distance from the window's top-left corner, so the window keeps
    // that distance during the drag instead of jumping its corner to the pointer. The grip is the
    // QObject parent, so the filter is destroyed with it if the drag never ends.
    ManualWindowMove(QWidget* window, QWidget* grip, QPointF pressGlobal)
        : QObject(grip), window_(window), grip_(grip),
          offset_(pressGlobal.toPoint() - window->pos()) {
        grip->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != grip_) {
            return false;
        }
        if (event->type() == QEvent::MouseMove) {
            const auto* move = static_cast<QMouseEvent*>(event);
            if (window_) {
                window_->move(move->globalPosition().toPoint() - offset_);
            }
            // Consumed, so the grip does not also handle the moves of the drag.
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            const auto* release = static_cast<QMouseEvent*>(event);
            // buttons() at a release lists the buttons still held, so the move ends only when the
            // last one is let go; releasing one of two held buttons keeps it running.
            if (release->buttons() == Qt::NoButton) {
                // deleteLater only queues the destruction, so removing the filter afterwards still
                // works on a live object.
                deleteLater();
                grip_->removeEventFilter(this);
            }
            return true;
        }
        return false;
    }

private:
    // Goes null if the window is destroyed during the drag, which the check before move() relies
    // on.
    QPointer<QWidget> window_;
    QWidget* grip_;
    QPoint offset_;
};

} // namespace

TCheckBox::TCheckBox(QWidget* parent) : QCheckBox(parent) {
    resize(kBoxSize, kBoxSize);
}

TSilverLabel::TSilverLabel(const QString& caption, QWidget* parent) : QLabel(caption, parent) {
    PaintSilver(this);
    setAutoFillBackground(false);
    adjustSize();
}

void TSilverLabel::mousePressEvent(QMouseEvent* event) {
    // Remembers a left press here, so a release arriving without one is not a click; accepting
    // keeps the press from reaching the parent widget.
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void TSilverLabel::mouseReleaseEvent(QMouseEvent* event) {
    // A release outside the label cancels the click, so dragging off it backs out.
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    // Cleared before OnClick runs, so the next press starts fresh whatever the handler does.
    pressed_ = false;
    event->accept();
    if (click && OnClick) {
        OnClick();
    }
}

TSpeedButton::TSpeedButton(const QString& caption, QWidget* parent) : QAbstractButton(parent) {
    setText(caption);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    PaintSilver(this);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    // Without this attribute Qt sends no HoverEnter or HoverLeave, and event() would never repaint
    // the frame.
    setAttribute(Qt::WA_Hover);
    resize(kWidth, kHeight);
}

bool TSpeedButton::event(QEvent* event) {
    // The frame depends on whether the pointer is over the button.
    if (event->type() == QEvent::HoverEnter || event->type() == QEvent::HoverLeave) {
        update();
    }
    return QAbstractButton::event(event);
}

void TSpeedButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect frame = rect().adjusted(0, 0, -1, -1);
    const bool sunken = isDown();
    if (sunken || underMouse()) {
        const QColor light(255, 255, 255);
        const QColor dark(64, 64, 64);
        // Light top and left with dark bottom and right reads as raised under the pointer; swapped
        // while held, it reads as sunken.
        painter.setPen(sunken ? dark : light);
        painter.drawLine(frame.topLeft(), frame.topRight());
        painter.drawLine(frame.topLeft(), frame.bottomLeft());
        painter.setPen(sunken ? light : dark);
        painter.drawLine(frame.bottomLeft(), frame.bottomRight());
        painter.drawLine(frame.topRight(), frame.bottomRight());
    }
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.setFont(font());
    // A held button's caption moves one pixel down and right, as if pressed in.
    const QRect captionArea = sunken ? rect().translated(1, 1) : rect();
    painter.drawText(captionArea, Qt::AlignCenter, text());
}

TDialogImage::TDialogImage(QWidget* parent) : QWidget(parent) {
    // Qt then skips erasing the background; both branches of paintEvent cover the whole rectangle,
    // so nothing stale shows.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TDialogImage::SetPicture(const QImage& picture) {
    picture_ = picture;
    update();
}

void TDialogImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (picture_.isNull()) {
        painter.fillRect(rect(), palette().color(QPalette::Window));
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect(), picture_);
}

void TDialogImage::mousePressEvent(QMouseEvent* event) {
    // Accepted so the press does not also reach the dialog beneath.
    event->accept();
    if (OnMouseDown) {
        OnMouseDown(event);
    }
}

void MoveWindowWithMouse(QWidget* window, QWidget* grip, const QMouseEvent& press) {
    // A widget holding the mouse grab would take the pointer events that the move needs.
    if (QWidget* grabber = QWidget::mouseGrabber()) {
        grabber->releaseMouse();
    }
    // The window system's move follows the left button only: X window managers
    // end it on the release of button 1, so a drag with another button would
    // stick to the pointer. Those drags are followed by hand.
    QWindow* handle = window->windowHandle();
    // startSystemMove returns false where the platform cannot move windows, which falls through to
    // the move by hand.
    if (press.button() == Qt::LeftButton && handle && handle->startSystemMove()) {
        return;
    }
    // Owned by the grip and deleted by itself on the final release, so no pointer to it is kept.
    new ManualWindowMove(window, grip, press.globalPosition());
}

QPoint CentredOver(const QRect& owner, const QSize& size) {
    // Example: owner at (100, 100) sized 800 x 600 and a 300 x 200 dialog give x = 100 + 250 = 350
    // and y = 100 + 200 = 300.
    const int x = owner.x() + (owner.width() - size.width()) / 2;
    const int y = owner.y() + (owner.height() - size.height()) / 2;
    // An owner narrower than the dialog near the screen edge, say x 0 and width 200 with a
    // 300-wide dialog, gives -50, which becomes 0.
    return {std::max(x, 0), std::max(y, 0)};
}

TMetalDialog::TMetalDialog(QWidget* mainWindow, const QString& windowText, QSize clientSize)
    : QDialog(mainWindow, Qt::Dialog | Qt::FramelessWindowHint), mainWindow_(mainWindow) {
    setWindowTitle(windowText);
    setFont(DialogFont());
    // The size cannot change later, so the picture's geometry, set once from rect(), keeps
    // covering the whole dialog.
    setFixedSize(clientSize);
    // The picture is the first child, so every other control lies above it.
    Image1 = new TDialogImage(this);
    Image1->setGeometry(rect());
    Image1->OnMouseDown = [this](QMouseEvent* event) { Image1MouseDown(event); };
}

void TMetalDialog::Image1MouseDown(QMouseEvent* event) {
    MoveWindowWithMouse(this, Image1, *event);
}

void TMetalDialog::setVisible(bool visible) {
    // placed_ is set on the first showing only, so later showings keep the place the user dragged
    // the dialog to.
    if (visible && !placed_) {
        placed_ = true;
        // With no main window and no primary screen, owner stays an empty rectangle at (0, 0), and
        // CentredOver clamps the negative result to (0, 0).
        QRect owner;
        if (mainWindow_) {
            owner = mainWindow_->frameGeometry();
        } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            owner = screen->availableGeometry();
        }
        move(CentredOver(owner, size()));
    }
    QDialog::setVisible(visible);
}

QImage TMetalDialog::BackgroundPicture() {
    // If the resource is missing, the image is null and TDialogImage fills with the palette's
    // Window colour instead.
    return QImage(QStringLiteral(":/dialog/metal.jpg"));
}

QFont TMetalDialog::DialogFont() {
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    // A pixel size rather than a point size, so the height does not follow the screen's DPI.
    font.setPixelSize(11);
    font.setWeight(QFont::Normal);
    return font;
}

TCheckBox* TMetalDialog::AddCheckBox(QPoint place) {
    auto* box = new TCheckBox(this);
    box->move(place);
    return box;
}

TSilverLabel* TMetalDialog::AddLabel(const QString& caption, QPoint place) {
    auto* label = new TSilverLabel(caption, this);
    label->move(place);
    return label;
}

TSpeedButton* TMetalDialog::AddSpeedButton(const QString& caption, QPoint place) {
    auto* button = new TSpeedButton(caption, this);
    button->move(place);
    return button;
}

void TMetalDialog::keyPressEvent(QKeyEvent* event) {
    // QDialog's default handling would call reject() and close the dialog; the key is accepted and
    // dropped instead.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace zabblo
