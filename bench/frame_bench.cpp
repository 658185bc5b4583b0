// The cost of one frame: the game logic alone, and whole composed frames drawn
// from the game's own pictures.
#include "tests/support/match_rig.h"
#include "ui/form1_settings.h"

#include <benchmark/benchmark.h>

namespace zabblo::testing {
namespace {

// A match against the computer in full flight, drawn from the program's own pictures.
struct Match : MatchRig {
    Match() : MatchRig(nullptr, LoadImageList) {
        game.StartLocalMatch(false);
        for (int i = 0; i < 400; ++i) {
            Tick();
        }
    }
    void Tick() {
        if (!game.MatchRunning) {
            game.StartLocalMatch(false);
        }
        Frame();
        // Keep the rally going: whenever a point is scored, skip its hold.
        if (game.RoundPending || game.PlayHeld()) {
            game.RoundPending = false;
            game.ResumeTime = clock.Now;
        }
    }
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
        match.Frame();
        benchmark::DoNotOptimize(match.display.Image.constBits());
    }
}
BENCHMARK(ComposedPausedFrame);

} // namespace
} // namespace zabblo::testing

BENCHMARK_MAIN();
