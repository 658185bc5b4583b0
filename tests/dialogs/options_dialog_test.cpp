/*
 * Tests the options dialog TForm3, built on a TForm2 whose picture it shares and on a
 * FakeOptionsHost that records the calls made on it. Showing the dialog sets the Music, Sound and
 * Fullscreen boxes from the host but leaves Classic as it was. OK applies use_classic and
 * AttachSound, then starts or stops the music, and if the display mode changed it shows a message
 * box and restarts. Cancel applies nothing. Changes() leaves out the MusicIsActive query that
 * Calls records, so tests use Calls only where no call at all may happen.
 */
#include "dialog_test_support.h"
#include "game/texts.h"
#include "ui/unit2.h"
#include "ui/unit3.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace zabblo {
namespace {

using test::ClickThroughWindow;
using test::FakeOptionsHost;
using test::Settle;
using Calls = std::vector<std::string>;

// Answers the restart's message box whenever one opens, and remembers what it
// showed.
class RestartMessageWatcher {
public:
    RestartMessageWatcher() {
        // A zero-interval timer fires on every event-loop pass, including the nested loop a modal
        // QMessageBox runs, so the box is answered instead of blocking the test.
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(widget);
                if (box && box->isVisible()) {
                    ++Shown;
                    Text = box->text();
                    Caption = box->windowTitle();
                    Buttons = box->standardButtons();
                    box->button(QMessageBox::Ok)->click();
                }
            }
        });
        timer_.start();
    }

    // Shown counts the boxes answered; the other fields keep what the last answered box showed.
    int Shown = 0;
    QString Text;
    QString Caption;
    QMessageBox::StandardButtons Buttons;

private:
    // A member of the watcher, so polling stops when the watcher goes out of scope at the end of a
    // case.
    QTimer timer_;
};

class OptionsDialog : public ::testing::Test {
protected:
    OptionsDialog() {
        mainWindow.setGeometry(0, 0, 846, 480);
        mainWindow.show();
        // This TForm2 gets a null callback; here it serves only as the source of the shared
        // picture and as the first argument of TForm3.
        form2 = std::make_unique<TForm2>(nullptr, &mainWindow);
        // host and form2 are declared before form3, so both outlive the dialog that is given them.
        form3 = std::make_unique<TForm3>(*form2, host, &mainWindow);
    }

    std::vector<bool> Boxes() const {
        return {form3->CheckBox1->isChecked(), form3->CheckBox2->isChecked(),
                form3->CheckBox3->isChecked(), form3->CheckBox4->isChecked()};
    }

    // Calls is cleared after showing so later checks see only what the test's own actions caused,
    // not the queries made while the boxes were set.
    void Open() {
        form3->ShowOrRaise();
        Settle();
        host.Calls.clear();
    }

    QWidget mainWindow;
    FakeOptionsHost host;
    std::unique_ptr<TForm2> form2;
    std::unique_ptr<TForm3> form3;
};

// Checks the state before any showing, and that form3's Image1 holds the same, non-null picture as
// form2's.
TEST_F(OptionsDialog, StartStatesAndTheSharedPicture) {
    // Music, Sound, Classic checked; Fullscreen not.
    EXPECT_EQ(Boxes(), (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(form3->windowTitle(), "Options");
    EXPECT_EQ(form3->size(), QSize(220, 140));
    EXPECT_EQ(form3->Label4->text(), "use Classic insted of modern Style");
    ASSERT_FALSE(form2->Image1->Picture().isNull());
    EXPECT_EQ(form3->Image1->Picture(), form2->Image1->Picture());
}

// The Music box is checked only when the library is ready and playing, and MusicIsActive is asked
// only when it is ready. Sound and Fullscreen follow the host, InitialFullScreen records the mode
// at showing, and nothing is applied.
TEST_F(OptionsDialog, ShowingSetsMusicSoundAndFullscreenFromTheProgramButNotClassic) {
    struct Case {
        bool Sound, Ready, Playing, FullScreen;
        std::vector<bool> Expected; // Music, Sound, Classic, Fullscreen
        bool AsksMusicIsActive;
    };
    const Case cases[] = {
        {true, true, true, false, {true, true, false, false}, true},
        {false, true, false, true, {false, false, false, true}, true},
        {true, false, true, false, {false, true, false, false}, false}, // library not ready
        {false, false, false, true, {false, false, false, true}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Sound << c.Ready << c.Playing << c.FullScreen);
        // Classic is unchecked before each showing so that it staying unchecked shows the showing
        // does not set it.
        form3->CheckBox3->setChecked(false);
        // Assigning into the same host object keeps the dialog's link to it while resetting state
        // and recorded calls.
        host = FakeOptionsHost{};
        host.Sound = c.Sound;
        host.Ready = c.Ready;
        host.Playing = c.Playing;
        host.FullScreen = c.FullScreen;
        form3->ShowOrRaise();
        Settle();
        EXPECT_EQ(Boxes(), c.Expected);
        EXPECT_EQ(form3->InitialFullScreen, c.FullScreen);
        const bool asked =
            std::find(host.Calls.begin(), host.Calls.end(), "MusicIsActive") != host.Calls.end();
        EXPECT_EQ(asked, c.AsksMusicIsActive);
        EXPECT_TRUE(host.Changes().empty());
        // Cancelling closes the dialog so the next ShowOrRaise is a new showing and not just a
        // raise.
        form3->SpeedButton2Click();
    }
}

TEST_F(OptionsDialog, LabelClicksToggleTheirRowsBox) {
    Open();
    // The label order differs from the box order: Label2 is Music, Label3 Sound, Label4 Classic
    // and Label1 Fullscreen.
    const std::vector<std::pair<TSilverLabel*, TCheckBox*>> rows = {
        {form3->Label2, form3->CheckBox1},
        {form3->Label3, form3->CheckBox2},
        {form3->Label4, form3->CheckBox3},
        {form3->Label1, form3->CheckBox4},
    };
    for (const auto& [label, box] : rows) {
        SCOPED_TRACE(label->text().toStdString());
        const bool before = box->isChecked();
        ClickThroughWindow(label);
        EXPECT_EQ(box->isChecked(), !before);
        ClickThroughWindow(box);
        EXPECT_EQ(box->isChecked(), before);
    }
    EXPECT_TRUE(host.Changes().empty());
}

// OK passes the two box states to use_classic and AttachSound in that order; in every case here
// the two states are equal. Music stops only when the library is ready, playing and the box is
// off, and starts only when it is ready, stopped and the box is on.
TEST_F(OptionsDialog, OkAppliesStyleThenSoundThenMusic) {
    struct Case {
        const char* Name;
        bool Ready, Playing;
        bool MusicBox, SoundBox, ClassicBox;
        Calls Expected;
    };
    const Case cases[] = {
        {"nothing changed, music playing",
         true,
         true,
         true,
         true,
         true,
         {"use_classic(true)", "AttachSound(true)"}},
        {"music switched off",
         true,
         true,
         false,
         true,
         true,
         {"use_classic(true)", "AttachSound(true)", "MusicStop"}},
        {"music switched on",
         true,
         false,
         true,
         true,
         true,
         {"use_classic(true)", "AttachSound(true)", "MusicPlay"}},
        {"music box off while the music is stopped",
         true,
         false,
         false,
         true,
         true,
         {"use_classic(true)", "AttachSound(true)"}},
        {"library not ready: music left alone",
         false,
         false,
         true,
         false,
         false,
         {"use_classic(false)", "AttachSound(false)"}},
        {"library not ready, box off",
         false,
         true,
         false,
         true,
         true,
         {"use_classic(true)", "AttachSound(true)"}},
        {"sound off and modern style",
         true,
         true,
         true,
         false,
         false,
         {"use_classic(false)", "AttachSound(false)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        host = FakeOptionsHost{};
        host.Ready = c.Ready;
        host.Playing = c.Playing;
        // Shown after the host is set so the showing reads these states; the boxes are then
        // overwritten as the user's edits.
        Open();
        form3->CheckBox1->setChecked(c.MusicBox);
        form3->CheckBox2->setChecked(c.SoundBox);
        form3->CheckBox3->setChecked(c.ClassicBox);
        // Created just before OK so any message box would be answered, and Shown must stay 0.
        RestartMessageWatcher watcher;
        ClickThroughWindow(form3->SpeedButton1);
        EXPECT_EQ(host.Changes(), c.Expected);
        EXPECT_EQ(watcher.Shown, 0);
        EXPECT_FALSE(form3->isVisible());
    }
}

TEST_F(OptionsDialog, ChangedDisplayModeRestartsAfterTheMessage) {
    struct Case {
        const char* Name;
        bool StartedFullScreen;
        int FullscreenToggles;
        const char* Restart; // nullptr: no restart
    };
    // A restart happens only when the Fullscreen box ends up different from the mode at showing:
    // one toggle gives a restart toward the other mode, two toggles give none.
    const Case cases[] = {
        {"windowed to full screen", false, 1, "Restart(FULLSCREEN)"},
        {"full screen to windowed", true, 1, "Restart()"},
        {"toggled twice", false, 2, nullptr},
        {"toggled twice in full screen", true, 2, nullptr},
        {"not toggled", true, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        host = FakeOptionsHost{};
        host.FullScreen = c.StartedFullScreen;
        Open();
        for (int i = 0; i < c.FullscreenToggles; ++i) {
            ClickThroughWindow(form3->Label1);
        }
        RestartMessageWatcher watcher;
        int messagesBeforeRestart = -1;
        // Captures the answered-box count at the moment of the restart; a value of 1 proves the
        // message came first.
        host.OnRestart = [&] { messagesBeforeRestart = watcher.Shown; };
        ClickThroughWindow(form3->SpeedButton1);
        Calls expected = {"use_classic(true)", "AttachSound(true)"};
        if (c.Restart) {
            expected.push_back(c.Restart);
        }
        EXPECT_EQ(host.Changes(), expected);
        EXPECT_EQ(watcher.Shown, c.Restart ? 1 : 0);
        if (c.Restart) {
            EXPECT_EQ(watcher.Text,
                      "I need to restart the game\ndue to changes in Display-settings");
            EXPECT_EQ(watcher.Caption, texts::kTitle);
            EXPECT_EQ(watcher.Buttons, QMessageBox::Ok);
            EXPECT_EQ(messagesBeforeRestart, 1) << "the message comes before the restart";
        }
        EXPECT_FALSE(form3->isVisible());
    }
}

// Toggles all four rows and then cancels; even Calls, queries included, must stay empty.
TEST_F(OptionsDialog, CancelAppliesNothing) {
    Open();
    ClickThroughWindow(form3->Label2);
    ClickThroughWindow(form3->Label3);
    ClickThroughWindow(form3->Label4);
    ClickThroughWindow(form3->Label1);
    RestartMessageWatcher watcher;
    ClickThroughWindow(form3->SpeedButton2);
    EXPECT_FALSE(form3->isVisible());
    EXPECT_TRUE(host.Calls.empty());
    EXPECT_EQ(watcher.Shown, 0);
}

// Classic is not set again on showing, so the state left after Cancel is still there next time and
// that later OK applies use_classic(false).
TEST_F(OptionsDialog, ClassicBoxKeepsItsStateAfterCancelAndALaterOkAppliesIt) {
    Open();
    ClickThroughWindow(form3->CheckBox3);
    ClickThroughWindow(form3->SpeedButton2);
    ASSERT_TRUE(host.Changes().empty());

    Open();
    EXPECT_FALSE(form3->CheckBox3->isChecked());
    ClickThroughWindow(form3->SpeedButton1);
    EXPECT_EQ(host.Changes(), (Calls{"use_classic(false)", "AttachSound(true)"}));
}

// Unlike Classic, Fullscreen is set again from the host on the next showing, here back to
// unchecked.
TEST_F(OptionsDialog, FullscreenBoxIsSetAgainAfterCancel) {
    Open();
    ClickThroughWindow(form3->CheckBox4);
    ASSERT_TRUE(form3->CheckBox4->isChecked());
    ClickThroughWindow(form3->SpeedButton2);
    Open();
    EXPECT_FALSE(form3->CheckBox4->isChecked());
}

// A second ShowOrRaise while the dialog is open makes no calls and leaves the boxes as they were,
// even though the host's sound and playing states have changed.
TEST_F(OptionsDialog, OptionWhileOpenOnlyBringsItToTheFront) {
    Open();
    // The music and sound keys change the program while the dialog is open.
    host.Sound = false;
    host.Playing = false;
    form3->ShowOrRaise();
    Settle();
    EXPECT_TRUE(host.Calls.empty()) << "the boxes were set again";
    EXPECT_TRUE(form3->CheckBox1->isChecked());
    EXPECT_TRUE(form3->CheckBox2->isChecked());
    EXPECT_TRUE(form3->isActiveWindow());

    // OK applies the boxes as they stand.
    ClickThroughWindow(form3->SpeedButton1);
    // With Playing now false and the Music box still on, OK starts the music.
    EXPECT_EQ(host.Changes(), (Calls{"use_classic(true)", "AttachSound(true)", "MusicPlay"}));
}

} // namespace
} // namespace zabblo
