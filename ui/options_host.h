#pragma once

#include <QString>

namespace zabblo {

// What the options dialog reads and changes in the main window. The main window
// implements it; tests give a fake.
class OptionsHost {
public:
    virtual ~OptionsHost() = default;

    // Switches the play area to the classic (true) or the modern (false) images.
    virtual void use_classic(bool classic) = 0;
    // Whether the wave list plays through the sound output DXSound1.
    virtual bool SoundAttached() = 0;
    // Attaches the wave list to DXSound1 (true) or to no output (false).
    virtual void AttachSound(bool attach) = 0;
    // The music library is initialised and the module loaded.
    virtual bool MusicReady() = 0;
    // The module plays. Asked only while MusicReady() is true.
    virtual bool MusicIsActive() = 0;
    virtual void MusicPlay() = 0;
    virtual void MusicStop() = 0;
    // The program was started with "FULLSCREEN".
    virtual bool FullScreenMode() = 0;
    // Ends this instance for a new one started with `parameter` ("FULLSCREEN" or
    // empty): clears FadeSupported, calls StartNewInstance(parameter) and closes
    // the main window.
    virtual void Restart(const QString& parameter) = 0;
};

} // namespace zabblo
