#include "ui/unit1.h"

#include "app/delete_tree.h"
#include "app/payload.h"
#include "app/temp_folder.h"
#include "game/parameters.h"
#include "game/texts.h"
#include "net/locale_decimal_separator.h"
#include "ui/error_box.h"
#include "ui/form1_settings.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMessageBox>
#include <QThread>

namespace zabblo {

namespace {

constexpr int kSurfaceWidth = 700;
constexpr int kSurfaceHeight = 350;
const QRect kPlayDisplayPlace(77, 93, 690, 338);
const QPoint kFullScreenPlace(-30, 70);

std::vector<std::string> ToStrings(const QStringList& list) {
    std::vector<std::string> result;
    for (const QString& item : list) {
        result.push_back(item.toStdString());
    }
    return result;
}

} // namespace

TForm1::TForm1(QStringList parameters, QWidget* parent)
    : QWidget(parent), DXDraw(new TDXDraw(this, kSurfaceWidth, kSurfaceHeight)),
      DXPowerFont1(nullptr, texts::kAlphabets), parameters_(std::move(parameters)),
      primaryDevice_(PrimaryKeyBindings(), heldKeys_, joystick_, JoystickEffects(),
                     [this] { return isActiveWindow(); }),
      secondaryDevice_(SecondaryKeyBindings(), heldKeys_, joystick_, JoystickEffects(),
                       [this] { return isActiveWindow(); }),
      DXPlay1(this),
      game_(GameComponents{*DXDraw, DXInput, DXInput2, DXSpriteEngine, ImageList, DXPowerFont1,
                           DXWaveList, DXSound1, clock_, random_, *this, music_}),
      networkComponent_(DXPlay1), network_(game_, networkComponent_, *this) {
    game_.Network = &network_;
    network_.DecimalSeparator = net::ReadLocaleDecimalSeparator();
    DXPlay1.OnMessage = [this](const NetPlayer&, const void* data, int size) {
        network_.DXPlay1Message(data, static_cast<std::size_t>(size));
    };
    DXPlay1.OnAddPlayer = [this](const NetPlayer& player) {
        network_.DXPlay1AddPlayer(player.name.toLatin1().toStdString());
    };
    DXPlay1.OnDeletePlayer = [this](const NetPlayer&) { network_.DXPlay1DeletePlayer(); };
    DXPlay1.OnSessionLost = [this] { network_.DXPlay1SessionLost(); };
    DXInput.SetDevice(&primaryDevice_);
    DXInput2.SetDevice(&secondaryDevice_);
    DXDraw->setGeometry(kPlayDisplayPlace);
    DXDraw->OnInitialize = [this] { DXDrawInitialize(); };
    DXDraw->OnFinalize = [this] { DXDrawFinalize(); };
    DXTimer.OnTimer = [this](int lagCount) { DXTimerTimer(lagCount); };
    sndtimer.setInterval(10);
    connect(&sndtimer, &QTimer::timeout, this, &TForm1::sndtimerTimer);
    setFixedSize(kWidth, kHeight);
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(40, 42, 46));
    setPalette(background);
    setAutoFillBackground(true);
    RunHandler([this] { FormCreate(); });
}

TForm1::~TForm1() {
    DXTimer.SetEnabled(false);
}

// The start-up sequence. An error ends it where it happens (the error box shows
// it); closing the window still removes whatever was made.
void TForm1::FormCreate() {
    setWindowTitle(QString::fromUtf8(texts::kTitle));
    // The program's random generator was seeded from the clock when it was made,
    // and Qt paints every widget double-buffered.
    TempDir = CreateTempDir(random_);
    MusicPath = ExtractPayload(TempDir);

    game_.MusicReady = false;
    if (!MusicPath.empty() && QFileInfo::exists(QString::fromStdString(MusicPath))) {
        game_.MusicReady = music_.Start(TempDir, MusicPath);
    }
    if (game_.MusicReady && music_.IsActive()) {
        sndtimer.start();
    }

    LoadImageList(ImageList);
    DXPowerFont1.SetFont(&ImageList.Item(6));
    LoadWaveList(DXWaveList);
    DXSound1.Prepare(DXWaveList);
    DXWaveList.DXSound = &DXSound1;
    SetUpPlayArea();
}

void TForm1::SetUpPlayArea() {
    game_.FullScreenMode = IsFullScreenParameter(ToStrings(parameters_));
    if (game_.FullScreenMode) {
        DXDraw->FullScreen = true;
        move(kFullScreenPlace);
    }
    DXDraw->Initialize();
    // The display always runs in true colour, so the image list's shared palette
    // has nothing to do.
    game_.SetUpPlayfield();
}

void TForm1::DXTimerTimer(int lagCount) {
    // While a network game waits for its peer, no frame runs.
    if (network_.Waiting()) {
        return;
    }
    game_.DXTimerTimer(lagCount);
    heldKeys_.EndFrame();
}

void TForm1::do_new() {
    // The opponent dialog is not built yet; NEW does nothing until it is.
}

void TForm1::do_abort() {
    game_.DoAbort();
}

void TForm1::keyPressEvent(QKeyEvent* event) {
    heldKeys_.Press(*event);
}

void TForm1::keyReleaseEvent(QKeyEvent* event) {
    heldKeys_.Release(*event);
}

void TForm1::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && !isActiveWindow()) {
        heldKeys_.Clear();
    }
    if (event->type() == QEvent::LocaleChange) {
        network_.DecimalSeparator = net::ReadLocaleDecimalSeparator();
    }
    QWidget::changeEvent(event);
}

void TForm1::closeEvent(QCloseEvent* event) {
    closing_ = true;
    if (!closed_) {
        closed_ = true;
        RunHandler([this] { FormClose(); });
    }
    QWidget::closeEvent(event);
}

// The shutdown sequence: the music is released and the temporary folder removed.
void TForm1::FormClose() {
    DXDraw->hide();
    sndtimer.stop();
    music_.ShutDown();
    game_.MusicReady = false;
    DeleteTree(TempDir);
}

void TForm1::sndtimerTimer() {
    sndtimer.stop();
    if (music_.RampStep()) {
        sndtimer.start();
    }
}

void TForm1::ShowMessage(const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(texts::kTitle),
                    QString::fromLatin1(text.c_str()), QMessageBox::Ok, this);
    box.exec();
}

bool TForm1::WaitTurn() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QThread::msleep(10);
    return !closing_;
}

void TForm1::SetCaption(const std::string& caption) {
    setWindowTitle(QString::fromStdString(caption));
}

void TForm1::FocusPlayDisplay() {
    if (isVisible()) {
        DXDraw->setFocus();
    }
}

} // namespace zabblo
