#pragma once

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <functional>

class QMouseEvent;

namespace zabblo {

// A check box drawn as the box alone, 13 x 13; its caption is a separate label.
// `Tag` is the free number the dialogs use as a re-entry guard.
class TCheckBox : public QCheckBox {
public:
    explicit TCheckBox(QWidget* parent);
    int Tag = 0;
};

// A caption in silver on a transparent background, sized to its text. A click
// (left button pressed and released over it) calls OnClick.
class TSilverLabel : public QLabel {
public:
    TSilverLabel(const QString& caption, QWidget* parent);
    std::function<void()> OnClick;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool pressed_ = false;
};

// A flat button: no frame until the pointer is over it, a sunken frame while it
// is held down, a bold silver caption, the hand pointer, and no keyboard focus.
class TSpeedButton : public QAbstractButton {
public:
    TSpeedButton(const QString& caption, QWidget* parent);
    QSize sizeHint() const override { return {kWidth, kHeight}; }

    static constexpr int kWidth = 65;
    static constexpr int kHeight = 26;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
};

// A picture stretched to the control's size. Any mouse button pressed on it calls
// OnMouseDown.
class TDialogImage : public QWidget {
public:
    explicit TDialogImage(QWidget* parent);
    QImage Picture() const { return picture_; }
    void SetPicture(const QImage& picture);
    std::function<void(QMouseEvent*)> OnMouseDown;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QImage picture_;
};

// Moves `window` with the pointer until the button that `press` reported is
// released: the window system moves it for the left button where it can; for the
// other buttons, or where it cannot, the window follows the pointer's moves over
// `grip` by hand.
void MoveWindowWithMouse(QWidget* window, QWidget* grip, const QMouseEvent& press);

// Where a window of `size` stands when centred over `owner`: a coordinate below 0
// becomes 0.
QPoint CentredOver(const QRect& owner, const QSize& size);

// What the two dialogs share: no border and no caption bar, a fixed client area
// covered by the stretched background picture `Image1`, which moves the dialog
// when pressed, silver captions in the dialog font, flat buttons, and the first
// showing centred over the main window (later showings keep the last place).
// They have no default and no cancel button, so Escape and Enter do nothing.
class TMetalDialog : public QDialog {
public:
    TMetalDialog(QWidget* mainWindow, const QString& windowText, QSize clientSize);

    TDialogImage* Image1;

    void Image1MouseDown(QMouseEvent* event);
    void setVisible(bool visible) override;

    // The background picture the dialogs carry.
    static QImage BackgroundPicture();
    // "MS Sans Serif" at height -11 is not on Linux; a common sans serif at the
    // same 11-pixel height keeps the captions in the places they were drawn for.
    static QFont DialogFont();

protected:
    TCheckBox* AddCheckBox(QPoint place);
    TSilverLabel* AddLabel(const QString& caption, QPoint place);
    TSpeedButton* AddSpeedButton(const QString& caption, QPoint place);
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* mainWindow_;
    bool placed_ = false;
};

} // namespace zabblo
