// The cost of one frame: the game logic alone, and whole composed frames drawn
// from the game's own pictures.
#include "game/game.h"
#include "game/texts.h"
#include "platform/core/power_font.h"
#include "platform/core/sprite_engine.h"
#include "tests/support/fake_devices.h"
#include "ui/form1_settings.h"

#include <benchmark/benchmark.h>

namespace zabblo::testing {
namespace {

class RecordingNothing : public TDXSound {
public:
    void Play(const TWaveCollectionItem&) override {}
};

// A match against the computer in full flight, with the program's real images.
struct Match {
    Match() {
        LoadImageList(images);
        font.SetFont(&images.Item(6));
        AddTestClips(waves);
        waves.DXSound = &sound;
        game.SetUpPlayfield();
        game.StartLocalMatch(false);
        for (int i = 0; i < 400; ++i) {
            Tick();
        }
    }
    void Tick() {
        if (!game.MatchRunning) {
            game.StartLocalMatch(false);
        }
        clock.Now += 16;
        game.DXTimerTimer(16);
        // Keep the rally going: whenever a point is scored, skip its hold.
        if (game.RoundPending || game.PlayHeld()) {
            game.RoundPending = false;
            game.ResumeTime = clock.Now;
        }
    }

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
    RecordingNothing sound;
    FakeWindow window;
    FakeMusic music;
    Game game{GameComponents{display, input1, input2, engine, images, font, waves, sound, clock,
                             random, window, music}};
};

// Input, moves and collisions: what the frame tick does before it draws.
void FrameTickLogic(benchmark::State& state) {
    Match match;
    match.primary.Hold(TDXInputState::isUp);
    for (auto _ : state) {
        match.input1.Update();
        match.engine.Move(16);
        match.engine.Dead();
        if (match.game.RoundPending || match.game.PlayHeld()) {
            match.game.RoundPending = false;
            match.game.ResumeTime = match.clock.Now;
        }
        benchmark::DoNotOptimize(match.game.Ball->X);
    }
}
BENCHMARK(FrameTickLogic);

void ComposedPlayFrame(benchmark::State& state) {
    Match match;
    match.game.use_classic(state.range(0) != 0);
    for (auto _ : state) {
        match.Tick();
        benchmark::DoNotOptimize(match.display.Image.constBits());
    }
}
BENCHMARK(ComposedPlayFrame)->Arg(1)->ArgName("classic")->Arg(0);

void ComposedPausedFrame(benchmark::State& state) {
    Match match;
    match.game.DoAbort();
    match.game.StatusText = "Connection Lost ABCDEFGHIJKLMN"; // 30 characters
    for (auto _ : state) {
        match.clock.Now += 16;
        match.game.DXTimerTimer(16);
        benchmark::DoNotOptimize(match.display.Image.constBits());
    }
}
BENCHMARK(ComposedPausedFrame);

} // namespace
} // namespace zabblo::testing

BENCHMARK_MAIN();
