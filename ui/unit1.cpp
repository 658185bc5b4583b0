#include "ui/unit1.h"

#include "app/delete_tree.h"
#include "app/payload.h"
#include "app/temp_folder.h"
#include "game/parameters.h"
#include "game/texts.h"
#include "net/locale_decimal_separator.h"
#include "ui/error_box.h"
#include "ui/fading.h"
#include "ui/first_frame.h"
#include "ui/form1_settings.h"
#include "ui/full_screen.h"
#include "ui/hot_spots.h"
#include "ui/region_from_bitmap.h"
#include "ui/restart.h"
#include "ui/skin_loader.h"
#include "ui/unit2.h"
#include "ui/unit3.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMessageBox>
#include <QThread>
#include <QUrl>
#include <future>

namespace zabblo {

namespace {

constexpr int kSurfaceWidth = 700;
constexpr int kSurfaceHeight = 350;
constexpr int kDevicesAtTheLatestMs = 1000;
const QRect kPlayDisplayPlace(77, 93, 690, 338);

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
      DXPowerFont1(nullptr, texts::kAlphabets), DXPlay1(this), parameters_(std::move(parameters)),
      primaryDevice_(PrimaryKeyBindings(), heldKeys_, joystick_, JoystickEffects(),
                     [this] { return isActiveWindow(); }),
      secondaryDevice_(SecondaryKeyBindings(), heldKeys_, joystick_, JoystickEffects(),
                       [this] { return isActiveWindow(); }),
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
    // The sound output and the joystick start once the first frame is painted, so
    // the picture does not wait for them; nothing needs them before a match.
    WhenFirstFramePaints(
        DXDraw, [this] { return DXTimer.FrameCount() > 0; },
        [this] {
            ReportStartIfAsked();
            QTimer::singleShot(0, this, [this] { StartDevices(); });
        });
    DXTimer.OnTimer = [this](int lagCount) { DXTimerTimer(lagCount); };
    sndtimer.setInterval(10);
    connect(&sndtimer, &QTimer::timeout, this, &TForm1::sndtimerTimer);
    setFixedSize(kWidth, kHeight);
    // Until the skin is loaded (or if it cannot be), the window is plain black.
    QPalette background = palette();
    background.setColor(QPalette::Window, Qt::black);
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
    // Loading the music library and its module takes some tens of milliseconds, so
    // the music starts, silent, on a thread of its own while the window is made.
    // The sequence waits for it where the music is first needed: the fade, or else
    // the volume ramp. Should a step fail before, the music is released with
    // everything else when the window closes.
    game_.MusicReady = false;
    std::future<bool> musicStarted = std::async(std::launch::async, [this] {
        return !MusicPath.empty() && QFileInfo::exists(QString::fromStdString(MusicPath)) &&
               music_.Start(TempDir, MusicPath);
    });
    FadeSupported = WindowSystemShowsTranslucency();
    loadskin();

    if (FadeSupported) {
        game_.MusicReady = musicStarted.get();
        // The window and the music fade in together, from nothing to full.
        FadeWindow(this, 0, FadeSupported);
        show();
        QCoreApplication::processEvents();
        for (int n = 25; n >= 0; --n) {
            if (game_.MusicReady) {
                music_.SetVolume(100 - 4 * n);
            }
            FadeStep(100 - 4 * n);
        }
        EndFade(this, FadeSupported);
    }

    LoadImageList(ImageList);
    DXPowerFont1.SetFont(&ImageList.Item(6));
    LoadWaveList(DXWaveList);
    DXWaveList.DXSound = &DXSound1;
    SetUpPlayArea();
    if (musicStarted.valid()) {
        game_.MusicReady = musicStarted.get();
    }
    if (game_.MusicReady && music_.IsActive()) {
        sndtimer.start();
    }
    // Should the display never paint (a window that starts hidden), the devices
    // start a little later all the same.
    QTimer::singleShot(kDevicesAtTheLatestMs, this, [this] { StartDevices(); });
}

void TForm1::StartDevices() {
    if (devicesStarted_) {
        return;
    }
    devicesStarted_ = true;
    DXSound1.Open();
    DXSound1.Prepare(DXWaveList);
    joystick_.Initialize();
}

void TForm1::loadskin() {
    // Only the hot spots ever show the highlighted face, so the rows below them
    // are not decoded.
    std::vector<THotSpot> hotSpots = SkinHotSpots();
    const int highlightedRows = HotSpotBounds(hotSpots).bottom() + 1;
    Image1 = new TSkinFace(LoadResourceBitmap("skin_on", true),
                           LoadResourceBitmap("skin_off", true, highlightedRows),
                           std::move(hotSpots), this);
    const QImage mask = LoadResourceBitmap("skin_mask", false);
    Image1->setGeometry(0, 0, mask.width(), mask.height());
    setFixedSize(mask.size());
    // The frame goes first: changing it may recreate the window, losing its shape.
    setWindowFlag(Qt::FramelessWindowHint);
    setMask(RegionFromBitmap(mask, 0xFFFFFF, 0x101010).region);
    Image1->RunCommand = [this](const QString& word) {
        RunCommand(word, SkinCommands{[this] { do_new(); }, [this] { do_option(); },
                                      [this] { do_abort(); }, [this] { do_quit(); },
                                      [this] { do_web(); }});
    };
    Image1->show();
}

void TForm1::FadeStep(int percent) {
    FadeWindow(this, percent, FadeSupported);
    QThread::msleep(1000 / 60);
}

void TForm1::SetUpPlayArea() {
    game_.FullScreenMode = IsFullScreenParameter(ToStrings(parameters_));
    if (game_.FullScreenMode) {
        DXDraw->FullScreen = true;
        move(FullScreenWindowPosition());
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

void TForm1::EnsureDialogs() {
    if (!Form2 && MakeDialogs) {
        MakeDialogs();
    }
}

void TForm1::do_new() {
    EnsureDialogs();
    if (!Form2) {
        return;
    }
    Form2->exec();
    // The main window does not always get the focus back from a closed modal dialog.
    activateWindow();
    if (Form2->Cancelled) {
        return;
    }
    game_.MatchStopped = false;
    if (game_.Player2->Controller != ckRemote) {
        game_.StartLocalMatch(game_.Player2->Controller == ckLocal);
        return;
    }
    network_.OpenNetworkMatch();
}

void TForm1::do_option() {
    EnsureDialogs();
    if (Form3) {
        Form3->ShowOrRaise();
    }
}

void TForm1::do_abort() {
    game_.DoAbort();
}

void TForm1::do_quit() {
    close();
}

void TForm1::do_web() {
    QDesktopServices::openUrl(QUrl(QString::fromLatin1(kHomePage)));
}

bool TForm1::SoundAttached() {
    return DXWaveList.DXSound == &DXSound1;
}

void TForm1::AttachSound(bool attach) {
    DXWaveList.DXSound = attach ? &DXSound1 : nullptr;
}

bool TForm1::MusicIsActive() {
    return music_.IsActive();
}

void TForm1::MusicPlay() {
    music_.Play();
}

void TForm1::MusicStop() {
    music_.Stop();
}

void TForm1::Restart(const QString& parameter) {
    FadeSupported = false;
    StartNewInstance(parameter);
    close();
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
    if (FadeSupported) {
        // The window and the music fade out together; the window stays
        // transparent until it is gone.
        for (int n = 25; n >= 0; --n) {
            if (game_.MusicReady && music_.IsActive()) {
                music_.FadeOutStep();
            }
            FadeStep(4 * n);
        }
    }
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
