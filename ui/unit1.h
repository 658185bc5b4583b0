#pragma once

#include "app/music_player.h"
#include "game/game.h"
#include "net/network_match.h"
#include "platform/core/image_list.h"
#include "platform/core/input_component.h"
#include "platform/core/power_font.h"
#include "platform/core/sprite_engine.h"
#include "platform/core/wave_list.h"
#include "platform/display/dx_draw.h"
#include "platform/display/dx_timer.h"
#include "platform/input/held_keys.h"
#include "platform/input/joystick.h"
#include "platform/input/keyboard_joystick_device.h"
#include "platform/network/dxplay.h"
#include "platform/sound/sdl_sound.h"
#include "platform/system/system_clock.h"
#include "ui/dxplay_component.h"
#include "ui/options_host.h"
#include "ui/skin_face.h"

#include <QStringList>
#include <QTimer>
#include <QWidget>

namespace zabblo {

// The main window: it owns the play display, the frame timer, the input, sound
// and sprite components and the match, and turns the window system's events into
// the game's commands.
class TForm2;
class TForm3;

class TForm1 : public QWidget, public OptionsHost, private GameWindow, private NetworkWindow {
    Q_OBJECT
public:
    // `parameters` are the command-line parameters, without the program's name.
    explicit TForm1(QStringList parameters, QWidget* parent = nullptr);
    ~TForm1() override;

    static constexpr int kWidth = 846;
    static constexpr int kHeight = 480;

    // Components, named as the window stores them.
    TDXDraw* DXDraw;
    // The console's face: the skin, its hot spots, and dragging the window.
    TSkinFace* Image1 = nullptr;
    // The opponent and options dialogs, made after the main window.
    TForm2* Form2 = nullptr;
    TForm3* Form3 = nullptr;
    // Makes the two dialogs and sets Form2 and Form3. The window calls it once, when
    // a dialog is first wanted: the dialogs load the system's fonts and the widget
    // styles, which the play area does without, so a player who never opens them
    // never pays for them, and the window shows its picture sooner.
    std::function<void()> MakeDialogs;
    TDXTimer DXTimer;
    TDXInput DXInput;
    TDXInput DXInput2;
    TDXSpriteEngine DXSpriteEngine;
    TDXImageList ImageList;
    TDXPowerFont DXPowerFont1;
    TDXWaveList DXWaveList;
    SdlSound DXSound1;
    TDXPlay DXPlay1;
    // Raises the music's volume in small steps after the start.
    QTimer sndtimer;

    // The per-run temporary folder with the music library and the module.
    std::string TempDir;
    std::string MusicPath;
    // The window system shows translucent windows, so the window fades in and out.
    bool FadeSupported = false;

    Game& Match() { return game_; }
    NetworkMatch& Network() { return network_; }

    // Commands.
    void do_new();
    void do_option();
    void do_abort();
    void do_quit();
    void do_web();
    // OptionsHost
    void use_classic(bool classic) override { game_.use_classic(classic); }
    bool SoundAttached() override;
    void AttachSound(bool attach) override;
    bool MusicReady() override { return game_.MusicReady; }
    bool MusicIsActive() override;
    void MusicPlay() override;
    void MusicStop() override;
    bool FullScreenMode() override { return game_.FullScreenMode; }
    void Restart(const QString& parameter) override;

    // Handlers.
    void DXTimerTimer(int lagCount);
    void DXDrawInitialize() { DXTimer.SetEnabled(true); }
    void DXDrawFinalize() { DXTimer.SetEnabled(false); }
    void sndtimerTimer();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void FormClose();
    void loadskin();
    // One step of a fade: the window's opacity, held for one display frame.
    void FadeStep(int percent);
    void SetUpPlayArea();
    // Opens the sound output and starts the joystick, once.
    void StartDevices();
    void EnsureDialogs();

    // GameWindow
    void SetCaption(const std::string& caption) override;
    void FocusPlayDisplay() override;
    void DoNew() override { do_new(); }
    // NetworkWindow
    void ShowMessage(const std::string& text) override;
    bool WaitTurn() override;

    QStringList parameters_;
    HeldKeys heldKeys_;
    Joystick joystick_;
    KeyboardJoystickDevice primaryDevice_;
    KeyboardJoystickDevice secondaryDevice_;
    SystemTickSource clock_;
    ProgramRandom random_;
    MusicPlayer music_;
    Game game_;
    DXPlayComponent networkComponent_;
    NetworkMatch network_;
    bool devicesStarted_ = false;
    bool closing_ = false;
    bool closed_ = false;
};

} // namespace zabblo
