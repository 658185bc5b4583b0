// The hit test of the five hot spots and the command words.
#include "ui/hot_spots.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using zabblo::HotSpotAt;
using zabblo::SkinHotSpots;

// A point and the hot spot number HotSpotAt must give for it; the cases sit one pixel inside and
// exactly on each edge of the areas.
struct HitCase {
    QPoint point;
    int hotSpot; // number from 1, or -1
};

class HitTest : public testing::TestWithParam<HitCase> {};

// A point counts only when strictly inside all four lines, right being left plus width. For NEW at
// QRect(130, 60, 100, 25), x must lie in 131..229 and y in 61..84, so the shared line x = 230
// belongs to neither NEW nor OPTION.
TEST_P(HitTest, IsStrictOnAllFourEdges) {
    EXPECT_EQ(HotSpotAt(SkinHotSpots(), GetParam().point), GetParam().hotSpot)
        << GetParam().point.x() << ", " << GetParam().point.y();
}

INSTANTIATE_TEST_SUITE_P(
    Points, HitTest,
    testing::Values(HitCase{{131, 61}, 1}, HitCase{{229, 84}, 1}, HitCase{{130, 70}, -1},
                    HitCase{{230, 70}, -1}, HitCase{{180, 60}, -1}, HitCase{{180, 85}, -1},
                    HitCase{{231, 70}, 2}, HitCase{{329, 70}, 2}, HitCase{{330, 70}, -1},
                    HitCase{{380, 70}, 3}, HitCase{{480, 70}, 4}, HitCase{{529, 84}, 4},
                    HitCase{{530, 70}, -1}, HitCase{{601, 6}, 5}, HitCase{{679, 69}, 5},
                    HitCase{{600, 40}, -1}, HitCase{{680, 40}, -1}, HitCase{{640, 5}, -1},
                    HitCase{{640, 70}, -1}, HitCase{{400, 300}, -1}, HitCase{{0, 0}, -1}));

TEST(HotSpots, NamesAndAreasInNumberOrder) {
    const auto hotSpots = SkinHotSpots();
    ASSERT_EQ(hotSpots.size(), 5u);
    // Index i holds hot spot number i + 1, the same numbering HotSpotAt returns.
    const QString names[] = {"NEW", "OPTION", "ABORT", "QUIT", "WEB"};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(hotSpots[i].Name, names[i]);
        // Every hot spot starts released and not latching.
        EXPECT_FALSE(hotSpots[i].Down);
        EXPECT_FALSE(hotSpots[i].Toggle);
    }
    // Painted areas exclude their right and bottom edges, so the four buttons tile
    // one row without overlapping.
    EXPECT_EQ(hotSpots[0].Area(), QRect(130, 60, 100, 25));
    // QRect's right() is left + width - 1, so NEW covers x 130..229 and must not reach OPTION's
    // area.
    EXPECT_FALSE(hotSpots[0].Area().intersects(hotSpots[1].Area()));
    // QUIT's area ends at 529, one short of 530, the first x the hit test rejects for it.
    EXPECT_EQ(hotSpots[3].Area().right(), 529);
    EXPECT_EQ(hotSpots[4].Area(), QRect(600, 5, 80, 65));
}

struct WordCase {
    const char* word;
    // Each callback appends its own name, so a word that fired two callbacks would show both names
    // run together.
    const char* ran; // the command that ran, or "" for none
};

class Words : public testing::TestWithParam<WordCase> {};

TEST_P(Words, RunOnlyTheCommandOfExactlyThatName) {
    std::string ran;
    zabblo::SkinCommands commands;
    commands.do_new = [&] { ran += "new"; };
    commands.do_option = [&] { ran += "option"; };
    commands.do_abort = [&] { ran += "abort"; };
    commands.do_quit = [&] { ran += "quit"; };
    commands.do_web = [&] { ran += "web"; };
    // Matching is exact and case-sensitive: lowercase, mixed case, a leading or trailing space, an
    // extra or missing letter, and the empty word all run nothing.
    zabblo::RunCommand(QString::fromLatin1(GetParam().word), commands);
    EXPECT_EQ(ran, GetParam().ran) << "word \"" << GetParam().word << "\"";
}

INSTANTIATE_TEST_SUITE_P(Table, Words,
                         testing::Values(WordCase{"NEW", "new"}, WordCase{"OPTION", "option"},
                                         WordCase{"ABORT", "abort"}, WordCase{"QUIT", "quit"},
                                         WordCase{"WEB", "web"}, WordCase{"new", ""},
                                         WordCase{"Quit", ""}, WordCase{"NEW ", ""},
                                         WordCase{" WEB", ""}, WordCase{"OPTIONS", ""},
                                         WordCase{"NE", ""}, WordCase{"", ""}));

// A default SkinCommands leaves every callback empty, so RunCommand must check the matching
// callback before calling it rather than let the call throw.
TEST(RunCommand, CommandLeftUnboundDoesNothing) {
    zabblo::SkinCommands commands;
    EXPECT_NO_THROW(zabblo::RunCommand("NEW", commands));
}

} // namespace
