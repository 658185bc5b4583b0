/*
 * Drives Qt widgets in tests by sending synthetic mouse events to the top-level QWindow, as the
 * window system would, and lets queued events arrive with Settle after each step. ExecWhile
 * schedules test code to run inside a dialog's modal loop. FakeOptionsHost appends the name of
 * every call to Calls; its questions answer from public fields, and its changing calls update
 * those fields, so later questions see the change. Changes filters the log down to the changing
 * calls.
 */
#include "dialog_test_support.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace zabblo::test {

namespace {

QPoint InWindow(QWidget* control, QPoint local) {
    // QTest events sent to a QWindow take coordinates of that window, not of the control.
    return control->mapTo(control->window(), local);
}

} // namespace

void Settle() {
    QApplication::processEvents();
    // A second pass handles events that were posted while the first batch was handled.
    QApplication::processEvents();
}

void ClickThroughWindow(QWidget* control) {
    QWindow* window = control->window()->windowHandle();
    const QPoint centre = InWindow(control, control->rect().center());
    QTest::mouseClick(window, Qt::LeftButton, {}, centre);
    Settle();
}

void DragBy(QWidget* grip, Qt::MouseButton button, QPoint delta) {
    QWidget* top = grip->window();
    // (5, 5) lies inside the grip, away from its edges.
    const QPoint start = InWindow(grip, QPoint(5, 5));
    // The screen point stays fixed while the window follows the drag, so each later window point
    // is worked out afresh from it.
    const QPoint startGlobal = top->mapToGlobal(start);
    QTest::mousePress(top->windowHandle(), button, {}, start);
    Settle();
    // Each move names a point of the window as it stands at that moment.
    for (const QPoint step : {delta / 2, delta}) {
        QTest::mouseMove(top->windowHandle(), top->mapFromGlobal(startGlobal + step));
        Settle();
    }
    QTest::mouseRelease(top->windowHandle(), button, {}, top->mapFromGlobal(startGlobal + delta));
    Settle();
}

int ExecWhile(QDialog& dialog, const std::function<void()>& whileOpen) {
    // The single shot fires once exec's loop is running; the lambda holds its own copy of
    // whileOpen.
    QTimer::singleShot(0, &dialog, [&dialog, whileOpen] {
        whileOpen();
        // Rejecting only a still-visible dialog ends exec for a test that did not close it itself.
        if (dialog.isVisible()) {
            dialog.done(QDialog::Rejected);
        }
    });
    // Returns exec's result code: the dialog's own result, or Rejected when closed above.
    return dialog.exec();
}

void FakeOptionsHost::use_classic(bool classic) {
    Calls.push_back(classic ? "use_classic(true)" : "use_classic(false)");
}

bool FakeOptionsHost::SoundAttached() {
    Calls.push_back("SoundAttached");
    return Sound;
}

void FakeOptionsHost::AttachSound(bool attach) {
    Calls.push_back(attach ? "AttachSound(true)" : "AttachSound(false)");
    // Storing the new value lets a later SoundAttached report it.
    Sound = attach;
}

bool FakeOptionsHost::MusicReady() {
    Calls.push_back("MusicReady");
    return Ready;
}

bool FakeOptionsHost::MusicIsActive() {
    Calls.push_back("MusicIsActive");
    return Playing;
}

void FakeOptionsHost::MusicPlay() {
    Calls.push_back("MusicPlay");
    // MusicPlay and MusicStop set Playing, which MusicIsActive then reports.
    Playing = true;
}

void FakeOptionsHost::MusicStop() {
    Calls.push_back("MusicStop");
    Playing = false;
}

bool FakeOptionsHost::FullScreenMode() {
    Calls.push_back("FullScreenMode");
    return FullScreen;
}

void FakeOptionsHost::Restart(const QString& parameter) {
    Calls.push_back("Restart(" + parameter.toStdString() + ")");
    // Runs after the call is logged, so OnRestart sees the restart already in Calls.
    if (OnRestart) {
        OnRestart();
    }
}

std::vector<std::string> FakeOptionsHost::Changes() const {
    std::vector<std::string> changes;
    for (const std::string& call : Calls) {
        // These four calls only ask, so they are left out of the changes.
        if (call != "SoundAttached" && call != "MusicReady" && call != "MusicIsActive" &&
            call != "FullScreenMode") {
            changes.push_back(call);
        }
    }
    return changes;
}

} // namespace zabblo::test
