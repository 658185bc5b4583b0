/*
 * The options dialog reads its boxes from the host each time it is shown and hands them back to
 * the host on OK. Music, sound and full-screen mode are set from the host at each new showing. OK
 * passes the style and the sound to the host, and turns the music on or off only when it is ready.
 * If the Fullscreen box changed since the dialog was shown, OK asks for a restart.
 */
#include "ui/unit3.h"

#include "game/texts.h"
#include "ui/unit2.h"

#include <QMessageBox>
#include <QShowEvent>

namespace zabblo {

namespace {

// The message box shows "\n" as the line break on Linux, where "\r\n" would add a
// stray carriage return.
const char* const kRestartMessage =
    "I need to restart the game\ndue to changes in Display-settings";

} // namespace

TForm3::TForm3(const TForm2& form2, OptionsHost& host, QWidget* mainWindow)
    : TMetalDialog(mainWindow, QStringLiteral("Options"), {kClientWidth, kClientHeight}),
      host_(host) {
    CheckBox1 = AddCheckBox({17, 11});
    CheckBox2 = AddCheckBox({17, 27});
    CheckBox3 = AddCheckBox({17, 43});
    CheckBox4 = AddCheckBox({17, 59});
    Label2 = AddLabel(QStringLiteral("Music"), {41, 11});
    Label3 = AddLabel(QStringLiteral("Sound"), {41, 27});
    Label4 = AddLabel(QStringLiteral("use Classic insted of modern Style"), {41, 43});
    Label1 = AddLabel(QStringLiteral("Fullscreen"), {41, 59});
    SpeedButton2 = AddSpeedButton(QStringLiteral("Cancel"), {16, 88});
    SpeedButton1 = AddSpeedButton(QStringLiteral("OK"), {139, 88});

    // FormShow sets Music, Sound and Fullscreen from the host before the first showing, so only
    // Classic keeps this default.
    CheckBox1->setChecked(true);
    CheckBox2->setChecked(true);
    CheckBox3->setChecked(true);
    CheckBox4->setChecked(false);

    Label2->OnClick = [this] { Label2Click(); };
    Label3->OnClick = [this] { Label3Click(); };
    Label4->OnClick = [this] { Label4Click(); };
    Label1->OnClick = [this] { Label1Click(); };
    connect(SpeedButton1, &QAbstractButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton2, &QAbstractButton::clicked, this, [this] { SpeedButton2Click(); });
    FormCreate(form2);
}

void TForm3::FormCreate(const TForm2& form2) {
    // The picture comes from the opponent dialog, so `form2` must be made first.
    Image1->SetPicture(form2.Image1->Picture());
}

void TForm3::ShowOrRaise() {
    show();
    raise();
    activateWindow();
}

void TForm3::showEvent(QShowEvent* event) {
    // A restore after minimising keeps any unsaved changes in the boxes.
    if (!event->spontaneous()) {
        FormShow();
    }
    TMetalDialog::showEvent(event);
}

void TForm3::FormShow() {
    CheckBox2->setChecked(host_.SoundAttached());
    // The music library is asked only while it is ready.
    CheckBox1->setChecked(host_.MusicReady() && host_.MusicIsActive());
    CheckBox4->setChecked(host_.FullScreenMode());
    InitialFullScreen = CheckBox4->isChecked();
}

void TForm3::SpeedButton1Click() {
    host_.use_classic(CheckBox3->isChecked());
    host_.AttachSound(CheckBox2->isChecked());
    // Play or Stop is called only when the box differs from the present state, so an unchanged box
    // leaves the music alone.
    if (host_.MusicReady()) {
        const bool playing = host_.MusicIsActive();
        if (CheckBox1->isChecked() && !playing) {
            host_.MusicPlay();
        } else if (!CheckBox1->isChecked() && playing) {
            host_.MusicStop();
        }
    }
    if (CheckBox4->isChecked() != InitialFullScreen) {
        AskRestart();
    }
    hide();
}

void TForm3::AskRestart() {
    // The restart cannot be refused: the box has only OK.
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(texts::kTitle),
                    QString::fromUtf8(kRestartMessage), QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("RestartMessage"));
    box.exec();
    // An empty parameter restarts in a window, and "FULLSCREEN" restarts in full screen.
    host_.Restart(CheckBox4->isChecked() ? QStringLiteral("FULLSCREEN") : QString());
}

void TForm3::SpeedButton2Click() {
    // Cancel passes nothing to the host.
    hide();
}

} // namespace zabblo
