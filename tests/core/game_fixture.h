#pragma once

#include "game/game.h"
#include "game/texts.h"
#include "platform/core/clock_and_random.h"
#include "platform/core/image_list.h"
#include "platform/core/input_component.h"
#include "platform/core/play_display.h"
#include "platform/core/power_font.h"
#include "platform/core/sprite_engine.h"
#include "platform/core/wave_list.h"

#include <deque>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace zabblo::testing {

// A display whose surface is a plain image, with the real control and surface sizes.
class FakeDisplay : public PlayDisplay {
public:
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
    std::uint32_t Now = 100000;
    std::uint32_t GetTickCount() override { return Now; }
};

// Hands out scripted numbers, then 0, and remembers every range asked for.
class ScriptedRandom : public RandomSource {
public:
    std::deque<int> Next;
    std::vector<int> Ranges;
    int Random(int range) override {
        Ranges.push_back(range);
        if (Next.empty()) {
            return 0;
        }
        const int value = Next.front();
        Next.pop_front();
        return value;
    }
};

class ScriptedDevice : public InputDevice {
public:
    InputReading Reading;
    std::vector<std::string> Effects;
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
void AddTestImages(TDXImageList& images);
QRgb FontCellColour(int cell);

// A match with fake devices, set up as the program sets it up.
class GameFixture : public ::testing::Test {
protected:
    GameFixture();

    // One frame tick of 16 ms, advancing the clock by as much.
    void Frame(int lagCount = 16);
    void Frames(int count, int lagCount = 16);
    // Frame ticks until the next one is a play frame.
    void PassHold();
    // True when the last frame drew the sprites, false when it showed the text.
    bool LastFrameShowedSprites() const;

    FakeDisplay display;
    FakeClock clock;
    ScriptedRandom random;
    ScriptedDevice primary;
    ScriptedDevice secondary;
    TDXInput input1{&primary};
    TDXInput input2{&secondary};
    TDXSpriteEngine engine;
    TDXImageList images;
    TDXPowerFont font{nullptr, texts::kAlphabets};
    TDXWaveList waves;
    RecordingSound sound;
    FakeWindow window;
    FakeMusic music;
    Game game;
};

} // namespace zabblo::testing
