#pragma once

#include "ui/options_host.h"

#include <QPoint>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

class QDialog;

namespace zabblo::test {

// Clicks a control with the left button at its centre, delivered through its
// window as a real click is, so that whatever lies on top at that point gets it.
void ClickThroughWindow(QWidget* control);

// Presses `button` on `grip`, moves the pointer by `delta` in two steps, and
// releases it.
void DragBy(QWidget* grip, Qt::MouseButton button, QPoint delta);

// Shows `dialog` modally with exec() and runs `whileOpen` inside its modal loop.
// A dialog still open afterwards is closed, so a failing test cannot hang.
int ExecWhile(QDialog& dialog, const std::function<void()>& whileOpen);

// Lets queued window-system events arrive.
void Settle();

// The main window's side of the options dialog, with settable answers; it
// records every call in order.
class FakeOptionsHost : public OptionsHost {
public:
    bool Sound = true;
    bool Ready = true;
    bool Playing = true;
    bool FullScreen = false;
    std::vector<std::string> Calls;
    // Called by Restart, for tests that look at the moment of the restart.
    std::function<void()> OnRestart;

    void use_classic(bool classic) override;
    bool SoundAttached() override;
    void AttachSound(bool attach) override;
    bool MusicReady() override;
    bool MusicIsActive() override;
    void MusicPlay() override;
    void MusicStop() override;
    bool FullScreenMode() override;
    void Restart(const QString& parameter) override;

    // The calls that change something, without the questions.
    std::vector<std::string> Changes() const;
};

} // namespace zabblo::test
