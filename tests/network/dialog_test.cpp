// The connection dialog, driven as a user would: by keyboard, through its objectNames.

#include "platform/network/connection_dialog.h"
#include "test_support.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace zabblo;

namespace {

using nettest::WaitUntil;
using network::ConnectionDialog;

// Looks a child up by objectName; a missing one records a non-fatal failure naming it and still
// returns null.
template <typename Widget> Widget* Find(QWidget& dialog, const char* name) {
    auto* widget = dialog.findChild<Widget*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

QWidget* Focused() {
    return QApplication::focusWidget();
}

// ASSERT in a void helper only leaves the helper, not the calling test.
void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    ASSERT_NE(Focused(), nullptr);
    QTest::keyClick(Focused(), key, modifiers);
}

void Type(const QString& text) {
    ASSERT_NE(Focused(), nullptr);
    QTest::keyClicks(Focused(), text);
}

// Key events reach the focus widget only once the dialog is the active window, so the test waits
// for that.
void ShowActive(QWidget& dialog) {
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
}

// Runs action on the modal dialog once it is showing.
void WhenDialogShows(std::function<void(QDialog&)> action) {
    // Open blocks in the dialog's modal loop, and this timer fires inside that loop every 10 ms
    // until a modal QDialog is active.
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, action] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            // Stopped and scheduled for deletion before the action runs, so the action runs only
            // once and the parentless timer is freed.
            poll->stop();
            poll->deleteLater();
            action(*dialog);
        }
    });
    poll->start();
}

// Only the port is set; everything else in the request keeps its default.
NetOpenRequest FreshRequest() {
    NetOpenRequest request;
    request.port = 6584;
    return request;
}

TEST(ConnectionDialog, CancellingOrClosingRaisesOperationAborted) {
    // Three ways to dismiss the dialog: the cancel button, Escape and closing the window.
    const std::function<void(QDialog&)> ways[] = {
        [](QDialog& d) { QTest::mouseClick(Find<QPushButton>(d, "cancelButton"), Qt::LeftButton); },
        [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); },
        [](QDialog& d) { d.close(); },
    };
    for (const auto& way : ways) {
        QWidget owner;
        // Built with owner as its parent, so its dialog has a parent widget.
        TDXPlay play(&owner);
        WhenDialogShows(way);
        try {
            play.Open();
            ADD_FAILURE() << "the dialog was accepted";
        } catch (const NetworkError& error) {
            EXPECT_STREQ(error.what(), "Operation aborted");
        }
        // A dismissed dialog leaves the play closed and records no request.
        EXPECT_FALSE(play.Opened());
        EXPECT_FALSE(play.LastDialogRequest());
    }
}

TEST(ConnectionDialog, RefusesEmptyNames) {
    ConnectionDialog dialog("{app}", 6584, FreshRequest());
    auto* ok = Find<QPushButton>(dialog, "okButton");
    auto* session = Find<QLineEdit>(dialog, "sessionNameEdit");
    auto* player = Find<QLineEdit>(dialog, "playerNameEdit");
    auto* hint = Find<QLabel>(dialog, "hintLabel");
    struct Case {
        bool join;
        QString session;
        QString player;
        bool acceptable;
    };
    // A new game needs both a session name and a player name that are not blank, and whitespace
    // alone counts as blank; joining needs only the player name. The hint is empty exactly when
    // the input is acceptable.
    const Case cases[] = {
        {false, "", "", false},        {false, "Evening", "", false},
        {false, "", "Alice", false},   {false, "Evening", "   ", false},
        {false, "\t", "Alice", false}, {false, "Evening", "Alice", true},
        {true, "", "", false},         {true, "", "Bob", true},
    };
    for (const auto& c : cases) {
        Find<QRadioButton>(dialog, c.join ? "joinGameRadio" : "newGameRadio")->setChecked(true);
        session->setText(c.session);
        player->setText(c.player);
        EXPECT_EQ(ok->isEnabled(), c.acceptable)
            << c.session.toStdString() << "/" << c.player.toStdString();
        EXPECT_EQ(hint->text().isEmpty(), c.acceptable);
    }
}

TEST(ConnectionDialog, NewGameByKeyboardFillsTheRequest) {
    ConnectionDialog dialog("{app}", 6584, FreshRequest());
    ShowActive(dialog);
    // Focus starts on the transport list; Tab then moves to the new-game radio, the session name,
    // the player name and on to the port.
    EXPECT_EQ(Focused()->objectName(), "transportList");
    Press(Qt::Key_Tab);
    EXPECT_EQ(Focused()->objectName(), "newGameRadio");
    Press(Qt::Key_Tab);
    EXPECT_EQ(Focused()->objectName(), "sessionNameEdit");
    Type("Evening");
    Press(Qt::Key_Tab);
    EXPECT_EQ(Focused()->objectName(), "playerNameEdit");
    Type("Alice");
    Press(Qt::Key_Tab);
    // Ctrl+A selects the port's text, so typing replaces the old value instead of adding to it.
    Press(Qt::Key_A, Qt::ControlModifier);
    Type("7000");
    // Return accepts through the default button.
    Press(Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Request(), NetOpenRequest::Create("Evening", "Alice", 7000));
}

TEST(ConnectionDialog, JoinByKeyboardFillsTheRequest) {
    ConnectionDialog dialog("{app}", 6584, FreshRequest());
    ShowActive(dialog);
    // A mnemonic clicks its button after a short animation.
    Press(Qt::Key_J, Qt::AltModifier);
    EXPECT_TRUE(
        WaitUntil([&] { return Find<QRadioButton>(dialog, "joinGameRadio")->isChecked(); }));
    Press(Qt::Key_Tab);
    EXPECT_EQ(Focused()->objectName(), "addressEdit");
    // The spaces around the address are trimmed in the request.
    Type(" 192.0.2.7 ");
    // The Alt+P mnemonic moves focus to the player name.
    Press(Qt::Key_P, Qt::AltModifier);
    EXPECT_EQ(Focused()->objectName(), "playerNameEdit");
    Type("Bob");
    Press(Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The port stays at the dialog's default because joining by keyboard never changed it.
    EXPECT_EQ(dialog.Request(), NetOpenRequest::Join("192.0.2.7", 6584, "Bob"));
}

TEST(ConnectionDialog, StartsFromThePreviousRequest) {
    const auto previous = NetOpenRequest::Join("10.0.0.2", 7001, "Bob");
    // A previous join request preselects joining and comes back unchanged.
    ConnectionDialog dialog("{app}", 6584, previous);
    EXPECT_TRUE(Find<QRadioButton>(dialog, "joinGameRadio")->isChecked());
    EXPECT_EQ(dialog.Request(), previous);
}

TEST(ConnectionDialog, SearchListsSessionsAndPickingOneFillsAddressAndPort) {
    TDXPlay host;
    // Port 0 here and in the request lets the system pick free ports; the test reads them back
    // through DiscoveryPort and SessionPort.
    host.Port = 0;
    host.Open(NetOpenRequest::Create("Match", "Alice", 0));
    ConnectionDialog dialog(host.GUID, host.DiscoveryPort(), FreshRequest());
    ShowActive(dialog);
    Find<QRadioButton>(dialog, "joinGameRadio")->setChecked(true);
    Find<QLineEdit>(dialog, "addressEdit")->setText("127.0.0.1");
    Find<QLineEdit>(dialog, "playerNameEdit")->setText("Bob");
    QTest::mouseClick(Find<QPushButton>(dialog, "searchButton"), Qt::LeftButton);

    auto* list = Find<QListWidget>(dialog, "sessionList");
    ASSERT_TRUE(WaitUntil([&] { return list->count() == 1; }));
    EXPECT_THAT(list->item(0)->text().toStdString(), testing::HasSubstr("Match"));
    EXPECT_THAT(list->item(0)->text().toStdString(), testing::HasSubstr("Alice"));
    // Cleared so that picking the entry has to fill the address in again.
    Find<QLineEdit>(dialog, "addressEdit")->clear();
    list->setFocus();
    // Down selects the only entry, which fills in the address and the port.
    Press(Qt::Key_Down);
    EXPECT_EQ(Find<QLineEdit>(dialog, "addressEdit")->text(), "127.0.0.1");
    EXPECT_EQ(Find<QSpinBox>(dialog, "portSpin")->value(), host.SessionPort());
    EXPECT_EQ(dialog.Request(), NetOpenRequest::Join("127.0.0.1", host.SessionPort(), "Bob"));
}

TEST(ConnectionDialog, OpenJoinsTheGameTheDialogNames) {
    TDXPlay host;
    host.Port = 0;
    host.Open(NetOpenRequest::Create("Match", "Alice", 0));
    QWidget owner;
    TDXPlay client(&owner);
    WhenDialogShows([&](QDialog& d) {
        EXPECT_EQ(d.parentWidget(), &owner);
        Find<QRadioButton>(d, "joinGameRadio")->setChecked(true);
        Find<QLineEdit>(d, "addressEdit")->setText("127.0.0.1");
        Find<QSpinBox>(d, "portSpin")->setValue(host.SessionPort());
        Find<QLineEdit>(d, "playerNameEdit")->setText("Bob");
        QTest::mouseClick(Find<QPushButton>(d, "okButton"), Qt::LeftButton);
    });
    client.Open();
    EXPECT_TRUE(client.Opened());
    // After joining, the client sees both players, with the host's name at index 1.
    ASSERT_EQ(client.PlayerCount(), 2);
    EXPECT_EQ(client.Player(1).name, "Alice");
    EXPECT_EQ(client.LastDialogRequest(),
              NetOpenRequest::Join("127.0.0.1", host.SessionPort(), "Bob"));
}

} // namespace
