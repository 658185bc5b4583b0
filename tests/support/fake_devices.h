#pragma once

#include "game/game_shell.h"
#include "platform/core/clock_and_random.h"
#include "platform/core/image_list.h"
#include "platform/core/input_component.h"
#include "platform/core/play_display.h"
#include "platform/core/wave_list.h"
#include "tests/support/scripted_random.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

// Stand-ins for the devices around the match, for tests and benchmarks.
namespace zabblo::testing {

// A display whose surface is a plain image, with the real control and surface sizes.
class FakeDisplay : public PlayDisplay {
public:
    // Set to false to make CanDraw fail, so the game has no surface to draw on.
    bool Ready = true;
    int Flips = 0;
    QImage Image{700, 350, QImage::Format_RGB32};

    bool CanDraw() const override { return Ready; }
    QImage& Surface() override { return Image; }
    void Flip() override { ++Flips; }
    int ControlWidth() const override { return 690; }
    int ControlHeight() const override { return 338; }
};

class FakeClock : public TickSource {
public:
    // Unsigned, so a test that moves Now past the top wraps round, as a real tick count does.
    std::uint32_t Now = 100000;
    std::uint32_t GetTickCount() override { return Now; }
};

class ScriptedDevice : public InputDevice {
public:
    InputReading Reading;
    std::vector<std::string> Effects;
    // Returns a copy of Reading, so Hold and Release take effect from the next Read.
    InputReading Read() override { return Reading; }
    void StartEffect(std::string_view name) override { Effects.emplace_back(name); }
    void Hold(TDXInputState state) { Reading.States.Include(state); }
    void Release(TDXInputState state) { Reading.States.Exclude(state); }
};

class RecordingSound : public TDXSound {
public:
    std::vector<std::string> Played;
    void Play(const TWaveCollectionItem& clip) override { Played.push_back(clip.Name); }
};

class FakeWindow : public GameWindow {
public:
    std::string Caption;
    int Focused = 0;
    int NewCommands = 0;
    // Runs inside DoNew after the count goes up, so a test can react to the command at the moment
    // it is given.
    std::function<void()> OnNew;
    void SetCaption(const std::string& caption) override { Caption = caption; }
    void FocusPlayDisplay() override { ++Focused; }
    void DoNew() override {
        ++NewCommands;
        if (OnNew) {
            OnNew();
        }
    }
};

class FakeMusic : public MusicControl {
public:
    // Starts true; Play and Stop log their names in Calls in order and set the state that IsActive
    // reports.
    bool Active = true;
    std::vector<std::string> Calls;
    bool IsActive() override { return Active; }
    void Play() override {
        Calls.push_back("play");
        Active = true;
    }
    void Stop() override {
        Calls.push_back("stop");
        Active = false;
    }
};

// Pictures of the real sizes and transparent colours, filled with one colour
// each, and a font whose cell p holds the colour (p + 1, 0, 0)... so a test can
// tell which cell was drawn where.
inline QRgb FontCellColour(int cell) {
    // Red is the cell number plus one and green is 200, so cell 0 gives (1, 200, 0) and cell 79
    // gives (80, 200, 0); none of these is the black round the cells.
    return qRgb(cell + 1, 200, 0);
}

inline QImage Filled(int width, int height, QRgb colour) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

inline void AddTestImages(TDXImageList& images) {
    images.Add("modern_ball", Filled(12, 12, qRgb(200, 120, 60)), true, 0xffffff);
    images.Add("modern_panel", Filled(12, 107, qRgb(230, 170, 40)), true, 0xff00ff);
    images.Add("modern_bg", Filled(100, 100, qRgb(10, 20, 80)), false, 0);
    images.Add("classic_panel", Filled(12, 107, qRgb(230, 230, 230)), true, 0);
    images.Add("classic_ball", Filled(12, 12, qRgb(240, 240, 240)), true, 0);
    QImage background = Filled(700, 350, qRgb(0, 0, 0));
    for (int y = 0; y < 350; ++y) {
        // Column 349 of the classic background is grey from top to bottom;
        // MatchRig::LastFrameShowedSprites looks for this grey at (349, 10).
        background.setPixel(349, y, qRgb(128, 128, 128));
    }
    images.Add("classic_bg", background, true, 0);
    QImage font = Filled(440, 88, qRgb(0, 0, 0));
    // 20 cells of 22 by 22 to a row, in 4 rows, fill the 440 by 88 picture; cell 25 starts at
    // (110, 22).
    for (int cell = 0; cell < 80; ++cell) {
        const int left = (cell % 20) * 22;
        const int top = (cell / 20) * 22;
        // Only a 14 by 14 square in each cell is coloured, 4 pixels in from each edge, so the
        // cell's border stays black.
        for (int y = 4; y < 18; ++y) {
            for (int x = 4; x < 18; ++x) {
                font.setPixel(left + x, top + y, FontCellColour(cell));
            }
        }
    }
    // Keep the order of these Add calls: MatchRig takes its font by position, as images.Item(6).
    images.Add("bonkfont", font, true, 0, 22, 22);
}

inline void AddTestClips(TDXWaveList& waves) {
    for (const char* name : {"bang", "welcome", "lose", "won"}) {
        // Each clip is added with no data.
        waves.Add(name, {});
    }
}

} // namespace zabblo::testing
