// The face of the main window: highlighting under the pointer, commands on a left
// press, window drags elsewhere, and what the face shows after each step.
#include "test_pictures.h"
#include "ui/hot_spots.h"
#include "ui/skin_face.h"
#include "ui/skin_loader.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <set>

namespace {

using skin_test::FirstDifference;
using zabblo::SkinHotSpots;
using zabblo::TSkinFace;

const QSize kFaceSize(846, 480);
const QPoint kInNew(180, 72);
const QPoint kInOption(280, 72);
const QPoint kInWeb(640, 40);
const QPoint kOnFrame(55, 300); // inside the window's shape, outside every hot spot

bool SameArea(const QRegion& a, const QRegion& b) {
    return a.xored(b).isEmpty();
}

// A face that records its repaints and the drags it starts; the drag itself runs
// only when asked, because it moves the test's window.
class ObservedFace : public TSkinFace {
public:
    using TSkinFace::TSkinFace;

    std::vector<QPoint> drags;
    bool dragForReal = false;
    QRegion painted;

protected:
    void StartDrag(QPoint globalPosition) override {
        drags.push_back(globalPosition);
        if (dragForReal) {
            TSkinFace::StartDrag(globalPosition);
        }
    }
    void paintEvent(QPaintEvent* event) override {
        painted += event->region();
        TSkinFace::paintEvent(event);
    }
};

class SkinFace : public testing::Test {
protected:
    void SetUp() override {
        Build(skin_test::NormalFace(kFaceSize), skin_test::HighlightedFace(kFaceSize));
    }

    void Build(const QImage& on, const QImage& off) {
        on_ = on;
        off_ = off;
        window_ = std::make_unique<QWidget>();
        window_->setFixedSize(kFaceSize);
        display_ = new QWidget(window_.get());
        display_->setGeometry(77, 93, 690, 338);
        face_ = new ObservedFace(on, off, SkinHotSpots(), window_.get());
        face_->RunCommand = [this](const QString& word) {
            commands_.push_back(word);
            if (duringCommand_) {
                duringCommand_();
            }
        };
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        // Pointer moves are made by placing the cursor, and placing it where an
        // earlier test left it would send no move at all.
        QCursor::setPos(window_->mapToGlobal(QPoint(-40, -40)));
        Settle();
    }

    // Lets pending repaints happen, then forgets them.
    void Settle() {
        QApplication::processEvents();
        QApplication::processEvents();
        face_->painted = QRegion();
    }

    QRegion Repainted() {
        QApplication::processEvents();
        QApplication::processEvents();
        return face_->painted;
    }

    void MoveTo(QPoint point) { QTest::mouseMove(face_, point); }

    void Click(Qt::MouseButton button, QPoint point) {
        QTest::mousePress(face_, button, Qt::NoModifier, point);
        QTest::mouseRelease(face_, button, Qt::NoModifier, point);
    }

    static QRect Area(int hotSpot) { return SkinHotSpots()[std::size_t(hotSpot - 1)].Area(); }

    // The normal face with the areas of the given hot spots highlighted.
    QImage FaceWith(std::set<int> highlighted) const {
        QImage expected = on_.convertToFormat(QImage::Format_RGB32);
        QPainter painter(&expected);
        for (int hotSpot : highlighted) {
            painter.drawImage(Area(hotSpot).topLeft(), off_, Area(hotSpot));
        }
        return expected;
    }

    // Empty when the face shows exactly the normal face with these areas highlighted.
    QString ShowsOtherThan(std::set<int> highlighted) const {
        return FirstDifference(face_->Picture(), FaceWith(highlighted), face_->rect());
    }

    bool HandCursor() const { return face_->cursor().shape() == Qt::PointingHandCursor; }

    QImage on_;
    QImage off_;
    std::unique_ptr<QWidget> window_;
    QWidget* display_ = nullptr;
    ObservedFace* face_ = nullptr;
    std::vector<QString> commands_;
    std::function<void()> duringCommand_;
};

TEST_F(SkinFace, FillsTheWindowBehindThePlayDisplay) {
    EXPECT_EQ(face_->geometry(), QRect(QPoint(0, 0), kFaceSize));
    EXPECT_EQ(window_->childAt(100, 120), display_);
    EXPECT_EQ(window_->childAt(kOnFrame), face_);
    EXPECT_EQ(window_->childAt(kInNew), face_);
    EXPECT_TRUE(ShowsOtherThan({}).isEmpty());
    EXPECT_TRUE(face_->hasMouseTracking());
}

TEST_F(SkinFace, PaintsItsPictureOnScreen) {
    MoveTo(kInNew);
    const QImage shown = face_->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(FirstDifference(shown, FaceWith({1}), QRect(0, 0, 846, 93)), "");
}

TEST_F(SkinFace, HighlightsTheHotSpotUnderThePointer) {
    MoveTo(kInNew);
    EXPECT_EQ(face_->HotIndex, 1);
    EXPECT_TRUE(HandCursor());
    EXPECT_EQ(ShowsOtherThan({1}), "");
    EXPECT_TRUE(SameArea(Repainted(), Area(1)));

    MoveTo(kOnFrame);
    EXPECT_EQ(face_->HotIndex, -1);
    EXPECT_FALSE(HandCursor());
    EXPECT_EQ(ShowsOtherThan({}), "");
    EXPECT_TRUE(SameArea(Repainted(), Area(1)));
}

// Edges of NEW: the shared edge with OPTION, and its top and bottom edges.
class SkinFaceEdges : public SkinFace, public testing::WithParamInterface<QPoint> {};

TEST_P(SkinFaceEdges, AreOutsideTheHotSpot) {
    MoveTo(GetParam());
    EXPECT_EQ(face_->HotIndex, -1);
    EXPECT_FALSE(HandCursor());
    EXPECT_EQ(ShowsOtherThan({}), "");

    MoveTo(kInNew);
    MoveTo(GetParam());
    EXPECT_EQ(face_->HotIndex, -1);
    EXPECT_FALSE(HandCursor());
    EXPECT_EQ(ShowsOtherThan({}), "");
}

INSTANTIATE_TEST_SUITE_P(Points, SkinFaceEdges,
                         testing::Values(QPoint(230, 70), QPoint(180, 60), QPoint(180, 85)));

TEST_F(SkinFace, MovingFromNewToOptionSwapsTheHighlightInOneMove) {
    MoveTo(kInNew);
    Settle();
    MoveTo(kInOption);
    EXPECT_EQ(face_->HotIndex, 2);
    EXPECT_TRUE(HandCursor());
    EXPECT_EQ(ShowsOtherThan({2}), "");
    EXPECT_TRUE(SameArea(Repainted(), QRegion(Area(1)) + QRegion(Area(2))));
}

TEST_F(SkinFace, MovingWithinOneHotSpotRepaintsNothing) {
    MoveTo(kInNew);
    Settle();
    for (QPoint point : {QPoint(131, 61), QPoint(229, 84), QPoint(200, 70)}) {
        MoveTo(point);
    }
    EXPECT_TRUE(Repainted().isEmpty());
    EXPECT_EQ(face_->HotIndex, 1);
    EXPECT_TRUE(HandCursor());
    EXPECT_EQ(ShowsOtherThan({1}), "");
}

TEST_F(SkinFace, MovingOutsideEveryHotSpotRepaintsNothing) {
    MoveTo(kOnFrame);
    MoveTo(QPoint(400, 20));
    EXPECT_TRUE(Repainted().isEmpty());
}

TEST_F(SkinFace, LeavingFromAHotSpotKeepsItHighlighted) {
    MoveTo(kInOption);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(face_, &leave);
    EXPECT_EQ(face_->HotIndex, 2);
    EXPECT_EQ(ShowsOtherThan({2}), "");
}

TEST_F(SkinFace, LeftPressOnAHotSpotRunsItsCommandAndRestoresTheArea) {
    MoveTo(kInOption);
    QString shownDuringCommand;
    duringCommand_ = [&] { shownDuringCommand = ShowsOtherThan({2}); };
    Click(Qt::LeftButton, kInOption);
    EXPECT_EQ(commands_, std::vector<QString>{"OPTION"});
    EXPECT_EQ(shownDuringCommand, "") << "the area is highlighted while the command runs";
    EXPECT_TRUE(face_->drags.empty());
    EXPECT_EQ(face_->HotIndex, -1);
    EXPECT_EQ(ShowsOtherThan({}), "");
    EXPECT_TRUE(HandCursor()) << "the command leaves the cursor alone";

    // A second press without a move drags: the face no longer knows a hot spot.
    Click(Qt::LeftButton, kInOption);
    EXPECT_EQ(commands_.size(), 1u);
    EXPECT_EQ(face_->drags.size(), 1u);

    // The next move highlights the area again.
    MoveTo(kInOption + QPoint(3, 1));
    EXPECT_EQ(face_->HotIndex, 2);
    EXPECT_EQ(ShowsOtherThan({2}), "");
}

TEST_F(SkinFace, PressDecidesByTheLastMoveNotThePressPosition) {
    MoveTo(kInNew);
    Click(Qt::LeftButton, kOnFrame);
    EXPECT_EQ(commands_, std::vector<QString>{"NEW"});
    EXPECT_TRUE(face_->drags.empty());
}

TEST_F(SkinFace, LeftPressOutsideEveryHotSpotStartsADrag) {
    MoveTo(kOnFrame);
    Click(Qt::LeftButton, kOnFrame);
    ASSERT_EQ(face_->drags.size(), 1u);
    EXPECT_EQ(face_->drags[0], face_->mapToGlobal(kOnFrame));
    EXPECT_TRUE(commands_.empty());
}

class SkinFaceOtherButtons : public SkinFace,
                             public testing::WithParamInterface<Qt::MouseButton> {};

TEST_P(SkinFaceOtherButtons, DoNothing) {
    Click(GetParam(), kOnFrame);
    MoveTo(kInNew);
    Click(GetParam(), kInNew);
    EXPECT_TRUE(commands_.empty());
    EXPECT_TRUE(face_->drags.empty());
    EXPECT_EQ(face_->HotIndex, 1);
    EXPECT_EQ(ShowsOtherThan({1}), "");
}

INSTANTIATE_TEST_SUITE_P(Buttons, SkinFaceOtherButtons,
                         testing::Values(Qt::RightButton, Qt::MiddleButton));

// A command that runs a nested event loop (the network wait) lets the face handle
// moves meanwhile; afterwards the pressed area is restored whatever the highlight
// became, and no hot spot is current.
TEST_F(SkinFace, NestedMoveDuringACommandKeepsItsHighlight) {
    MoveTo(kInNew);
    duringCommand_ = [&] { MoveTo(kInOption); };
    Click(Qt::LeftButton, kInNew);
    EXPECT_EQ(face_->HotIndex, -1);
    EXPECT_EQ(ShowsOtherThan({2}), "");
}

TEST_F(SkinFace, NestedPressDuringACommandRunsTheOtherCommand) {
    MoveTo(kInNew);
    duringCommand_ = [&] {
        if (commands_.size() == 1) {
            MoveTo(kInOption);
            Click(Qt::LeftButton, kInOption);
        }
    };
    Click(Qt::LeftButton, kInNew);
    EXPECT_EQ(commands_, (std::vector<QString>{"NEW", "OPTION"}));
    EXPECT_EQ(face_->HotIndex, -1);
    EXPECT_EQ(ShowsOtherThan({}), "");
}

TEST_F(SkinFace, LatchedDownToggleRestsHighlighted) {
    face_->HotSpots[2].Toggle = true;
    face_->HotSpots[2].Down = true;
    MoveTo(QPoint(380, 70));
    MoveTo(kOnFrame);
    EXPECT_EQ(ShowsOtherThan({3}), "");

    face_->HotSpots[2].Down = false;
    MoveTo(QPoint(380, 70));
    MoveTo(kOnFrame);
    EXPECT_EQ(ShowsOtherThan({}), "");
}

// Where the window system cannot move the window itself (as here, offscreen), the
// face moves it while the left button is held.
TEST_F(SkinFace, DragsTheWindowByHandWhileTheButtonIsHeld) {
    face_->dragForReal = true;
    const QPoint start = window_->pos();
    const QPoint pointer = face_->mapToGlobal(kOnFrame);
    auto send = [&](QEvent::Type type, QPoint global, Qt::MouseButton button,
                    Qt::MouseButtons buttons) {
        QMouseEvent event(type, face_->mapFromGlobal(global), global, button, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(face_, &event);
    };
    send(QEvent::MouseButtonPress, pointer, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, pointer + QPoint(30, 20), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(window_->pos(), start + QPoint(30, 20));
    send(QEvent::MouseMove, pointer + QPoint(-12, 41), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(window_->pos(), start + QPoint(-12, 41));
    send(QEvent::MouseButtonRelease, pointer + QPoint(-12, 41), Qt::LeftButton, Qt::NoButton);
    send(QEvent::MouseMove, pointer + QPoint(100, 100), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(window_->pos(), start + QPoint(-12, 41));
    EXPECT_TRUE(commands_.empty());
}

// With the shipped faces: the buttons change when hovered, the emblem does not.
TEST_F(SkinFace, ShippedFacesHighlightButtonsButNotTheEmblem) {
    Build(zabblo::LoadResourceBitmap("skin_on", true),
          zabblo::LoadResourceBitmap("skin_off", true));
    MoveTo(kInNew);
    EXPECT_EQ(ShowsOtherThan({1}), "");
    EXPECT_NE(FirstDifference(face_->Picture(), face_->SkinOn, Area(1)), "");

    MoveTo(kInWeb);
    EXPECT_EQ(face_->HotIndex, 5);
    EXPECT_TRUE(HandCursor());
    EXPECT_EQ(FirstDifference(face_->Picture(), face_->SkinOn, face_->rect()), "");
}

TEST(SkinFaceStacking, StaysBehindAPlayDisplayMadeAfterIt) {
    QWidget window;
    window.resize(kFaceSize);
    auto* face = new TSkinFace(skin_test::NormalFace(kFaceSize),
                               skin_test::HighlightedFace(kFaceSize), SkinHotSpots(), &window);
    auto* display = new QWidget(&window);
    display->setGeometry(77, 93, 690, 338);
    EXPECT_EQ(window.childAt(100, 120), display);
    EXPECT_EQ(window.childAt(kOnFrame), face);
}

} // namespace
