/*
 * Tests the sprite engine, the image list, the input component and the full-screen parameter check
 * by calling them directly. Probe sprites record the names of the sprites they are told they hit,
 * and can append their own name to a shared log when moved, so the order of collision reports and
 * moves is visible. Place sets a probe's position and size and hands the same probe back, so it
 * chains with the engine's Add. The image tests draw into small QImage surfaces and read single
 * pixels back.
 */
#include "game/parameters.h"
#include "platform/core/image_list.h"
#include "platform/core/input_component.h"
#include "platform/core/sprite_engine.h"

#include <gtest/gtest.h>

namespace zabblo {
namespace {

// A sprite that records the collisions it is told of.
class Probe : public TSprite {
public:
    // Only the pointer is stored, so the name must outlive the probe; every caller here passes a
    // string literal.
    explicit Probe(TDXSpriteEngine& engine, const char* name) : TSprite(engine), Name(name) {}
    const char* Name;
    std::vector<std::string> Hits;
    // Left null, moves are not logged; several probes pointing at one vector show the order in
    // which the engine moves them.
    std::vector<std::string>* MoveLog = nullptr;

protected:
    void DoMove(int) override {
        if (MoveLog) {
            MoveLog->push_back(Name);
        }
    }
    void DoCollision(TSprite& other, bool&) override {
        // The cast relies on every sprite that meets an asking probe in these tests being a Probe
        // or GroundProbe.
        Hits.push_back(static_cast<Probe&>(other).Name);
    }
};

class GroundProbe : public Probe {
public:
    using Probe::Probe;
    // Returning false makes the engine leave this sprite out of collision reports, though it
    // overlaps the asking sprite in the test below.
    bool TakesPartInCollisions() const override { return false; }
};

// Returns the same reference, so a freshly added probe can be placed and kept in one expression.
Probe& Place(Probe& probe, double x, double y, int w, int h) {
    probe.X = x;
    probe.Y = y;
    probe.Width = w;
    probe.Height = h;
    return probe;
}

// Positions are cut toward zero before comparing, and sharing only an edge is no hit. Example: at
// x 19.9 the other sprite is cut to 19 and covers 19..28, sharing column 19 with the asking
// sprite's 10..19; at 0.5 it is cut to 0 and covers 0..9, only touching.
TEST(SpriteEngine, CollisionsUseWholePixelsAndStrictOverlap) {
    struct Case {
        double X;
        double Y;
        bool Hit;
    };
    // The asking sprite covers x 10..19, y 10..19.
    const Case cases[] = {
        {20, 10, false},  // touching on the right
        {19.9, 10, true}, // cut to 19
        {0, 10, false},   // touching on the left (0..9)
        {0.5, 10, false}, {1, 10, true}, {10, 20, false},
        {10, -9.9, true}, // cut toward zero to -9, so its bottom is 11 (with -10 it would touch)
    };
    for (const Case& c : cases) {
        // A new engine for each case keeps sprites from earlier cases out of the collision check.
        TDXSpriteEngine engine;
        Probe& asking = Place(engine.Add<Probe>("asking"), 10, 10, 10, 10);
        Place(engine.Add<Probe>("other"), c.X, c.Y, 10, 20);
        asking.Collision();
        EXPECT_EQ(asking.Hits.size(), c.Hit ? 1u : 0u) << c.X << "," << c.Y;
    }
}

// The ground probe overlaps but takes no part, far lies apart, and the asking sprite is not
// reported against itself, so only first and third remain, in the order they were added.
TEST(SpriteEngine, CollisionsAreReportedInCreationOrderSkippingSelfAndBackground) {
    TDXSpriteEngine engine;
    Place(engine.Add<Probe>("first"), 0, 0, 50, 50);
    Place(engine.Add<GroundProbe>("ground"), 0, 0, 50, 50);
    Probe& asking = Place(engine.Add<Probe>("asking"), 5, 5, 10, 10);
    Place(engine.Add<Probe>("third"), 10, 10, 10, 10);
    Place(engine.Add<Probe>("far"), 100, 100, 10, 10);
    asking.Collision();
    EXPECT_EQ(asking.Hits, (std::vector<std::string>{"first", "third"}));
}

TEST(SpriteEngine, MovesInCreationOrderDrawsByZAndSweepsTheDead) {
    TDXSpriteEngine engine;
    std::vector<std::string> moves;
    // Neither image sprite is given a position, so both cover pixel (0,0) and only the drawing
    // order decides its colour.
    QImage red(2, 2, QImage::Format_RGB32);
    red.fill(qRgb(255, 0, 0));
    QImage blue(2, 2, QImage::Format_RGB32);
    blue.fill(qRgb(0, 0, 255));
    TDXImageList images;
    const auto& redItem = images.Add("red", red, false, 0);
    const auto& blueItem = images.Add("blue", blue, false, 0);
    auto& top = engine.Add<TImageSprite>();
    top.Image = &redItem;
    // Red with Z 5 is drawn after blue with Z -1 and ends on top.
    top.SetZ(5);
    auto& bottom = engine.Add<TImageSprite>();
    bottom.Image = &blueItem;
    bottom.SetZ(-1);
    QImage surface(4, 4, QImage::Format_RGB32);
    surface.fill(0);
    engine.Draw(surface);
    EXPECT_EQ(surface.pixel(0, 0), qRgb(255, 0, 0));
    // Moving red below blue's Z of -1 swaps the order, so blue now shows at (0,0).
    top.SetZ(-2);
    engine.Draw(surface);
    EXPECT_EQ(surface.pixel(0, 0), qRgb(0, 0, 255));

    for (const char* name : {"a", "b", "c"}) {
        // The two image sprites come first, so these probes sit at indices 2, 3 and 4 and Item(2)
        // is "a".
        engine.Add<Probe>(name).MoveLog = &moves;
    }
    engine.Move(16);
    EXPECT_EQ(moves, (std::vector<std::string>{"a", "b", "c"}));
    engine.Item(2).Dead();
    // Dead() on the sprite only marks it; the engine's Dead() removes marked sprites, leaving 5 -
    // 1 = 4.
    engine.Dead();
    EXPECT_EQ(engine.Count(), 4);
    moves.clear();
    engine.Move(16);
    EXPECT_EQ(moves, (std::vector<std::string>{"b", "c"}));
}

// The picture is magenta apart from two coloured pixels; with the key on, magenta pixels leave the
// surface's colour, and with it off they are drawn like any other.
TEST(ImageList, TransparentColourIsNotDrawnAndDrawingIsClipped) {
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(qRgb(255, 0, 255));
    picture.setPixel(1, 0, qRgb(10, 20, 30));
    picture.setPixel(2, 1, qRgb(40, 50, 60));
    TDXImageList images;
    const auto& keyed = images.Add("keyed", picture, true, 0xff00ff);
    const auto& opaque = images.Add("opaque", picture, false, 0xff00ff);

    QImage surface(4, 3, QImage::Format_RGB32);
    surface.fill(qRgb(1, 1, 1));
    keyed.Draw(surface, 0, 0);
    EXPECT_EQ(surface.pixel(0, 0), qRgb(1, 1, 1));
    EXPECT_EQ(surface.pixel(1, 0), qRgb(10, 20, 30));
    EXPECT_EQ(surface.pixel(2, 1), qRgb(40, 50, 60));

    surface.fill(qRgb(1, 1, 1));
    // On the 4 x 3 surface the picture at (2, 2) can fill only columns 2 and 3 of row 2, so
    // picture pixels (0,0) and (1,0) land there.
    opaque.Draw(surface, 2, 2); // only its top-left 2 x 1 corner lands on the surface
    EXPECT_EQ(surface.pixel(2, 2), qRgb(255, 0, 255));
    EXPECT_EQ(surface.pixel(3, 2), qRgb(10, 20, 30));
    // Shifted by (-2, -1), picture pixel (2,1) lands on surface (0,0).
    opaque.Draw(surface, -2, -1);
    EXPECT_EQ(surface.pixel(0, 0), qRgb(40, 50, 60));
    // At x -5 the picture's last column is -3, and at x 4 its first column is past the surface's
    // last, so neither draw may touch the surface or fail.
    opaque.Draw(surface, -5, 0); // wholly outside: nothing happens
    opaque.Draw(surface, 4, 0);

    EXPECT_EQ(&images.Find("opaque"), &opaque);
    EXPECT_THROW(images.Find("missing"), std::runtime_error);
}

// A 6 x 4 picture holds six 2 x 2 cells, three per row, with cell n filled in red n + 1; cutting
// by 2 x 2 should number them along each row first, so cell 3 starts at (0, 2).
TEST(ImageList, PatternsAreCutRowByRow) {
    QImage picture(6, 4, QImage::Format_RGB32);
    for (int cell = 0; cell < 6; ++cell) {
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 2; ++x) {
                picture.setPixel((cell % 3) * 2 + x, (cell / 3) * 2 + y, qRgb(cell + 1, 0, 0));
            }
        }
    }
    TDXImageList images;
    const auto& cells = images.Add("cells", picture, true, 0, 2, 2);
    EXPECT_EQ(cells.Width(), 2);
    EXPECT_EQ(cells.PatternCount(), 6);
    QImage surface(2, 2, QImage::Format_RGB32);
    for (int cell = 0; cell < 6; ++cell) {
        cells.Draw(surface, 0, 0, cell);
        // Pixel (1,1) lies inside the cell, so a wrong pattern index shows a wrong red.
        EXPECT_EQ(surface.pixel(1, 1), qRgb(cell + 1, 0, 0));
    }
}

class ScriptedDevice : public InputDevice {
public:
    InputReading Reading;
    // Returns whatever the test last put in Reading, one reading per Update.
    InputReading Read() override { return Reading; }
};

TEST(InputComponent, TellsHeldFromNewlyPressed) {
    ScriptedDevice device;
    TDXInput input(&device);
    const TDXInputState m = InputButton(5);
    const bool script[] = {false, true, true, true, false, true};
    const bool newly[] = {false, true, false, false, false, true};
    for (size_t frame = 0; frame < std::size(script); ++frame) {
        // The reading is rebuilt each frame, so a button is held only in frames whose script entry
        // is true.
        device.Reading = {};
        if (script[frame]) {
            device.Reading.States.Include(m);
        }
        input.Update();
        EXPECT_EQ(input.Held(m), script[frame]) << frame;
        // Newly pressed is true only when the button is held now and was not at the previous
        // Update: frames 1 and 5, after a release at frame 4.
        EXPECT_EQ(input.NewlyPressed(m), newly[frame]) << frame;
    }
    // Built without a device, Update must still work and leave no state set.
    TDXInput none;
    none.Update();
    EXPECT_TRUE(none.States().Empty());
}

// Matching ignores case but needs the whole first parameter; a later "FULLSCREEN", a longer word
// or an empty string do not count.
TEST(Parameters, OnlyTheWholeFirstParameterSelectsFullScreen) {
    struct Case {
        std::vector<std::string> Parameters;
        bool FullScreen;
    };
    const Case cases[] = {
        {{}, false},
        {{"FULLSCREEN"}, true},
        {{"fullscreen"}, true},
        {{"FullScreen", "x"}, true},
        {{"FULLSCREEN2"}, false},
        {{"-FULLSCREEN"}, false},
        {{"x", "FULLSCREEN"}, false},
        {{""}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsFullScreenParameter(c.Parameters), c.FullScreen)
            << (c.Parameters.empty() ? "" : c.Parameters[0]);
    }
}

} // namespace
} // namespace zabblo
