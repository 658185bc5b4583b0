/*
 * Tests where the two dialogs appear: the pure CentredOver placement, and for each mouse button
 * that a dialog opened over the main window can be dragged by its grip and reopens where it was
 * left.
 */
#include "dialog_test_support.h"
#include "ui/unit2.h"
#include "ui/unit3.h"

#include <QDialog>
#include <gtest/gtest.h>
#include <memory>

namespace zabblo {
namespace {

using test::DragBy;
using test::ExecWhile;
using test::FakeOptionsHost;
using test::Settle;

TEST(CentredOver, CentresOnTheOwnerAndKeepsCoordinatesAtLeastZero) {
    struct Case {
        QRect Owner;
        QSize Size;
        QPoint Expected;
    };
    const Case cases[] = {
        {{100, 100, 846, 480}, {218, 131}, {414, 274}},
        {{0, 0, 846, 480}, {220, 140}, {313, 170}},
        {{-30, 70, 846, 480}, {218, 131}, {284, 244}},
        {{-400, 10, 846, 480}, {218, 131}, {0, 184}},
        {{10, -300, 846, 480}, {218, 131}, {324, 0}},
        {{0, 0, 100, 50}, {218, 131}, {0, 0}},
    };
    // Example from the first case: x 100 + (846 - 218) / 2 = 414 and y 100 + (480 - 131) / 2 = 274
    // with the half cut off; for the owner at x -400 the result -86 becomes 0.
    for (const Case& c : cases) {
        EXPECT_EQ(CentredOver(c.Owner, c.Size), c.Expected) << c.Owner.x() << "," << c.Owner.y();
    }
}

// Both dialogs: centred over the main window when first shown, then where they
// were left, also after a drag with any mouse button.
class DialogPlace : public ::testing::TestWithParam<Qt::MouseButton> {
protected:
    DialogPlace() {
        // This geometry matches the first CentredOver case, which is why the opponent dialog first
        // appears at (414, 274).
        mainWindow.setGeometry(100, 100, 846, 480);
        mainWindow.show();
        Settle();
    }

    QWidget mainWindow;
    FakeOptionsHost host;
};

TEST_P(DialogPlace, OpponentDialogKeepsThePlaceItWasDraggedTo) {
    TForm2 form2(nullptr, &mainWindow);
    QPoint first;
    QPoint dragged;
    // The lambda runs inside the dialog's modal loop; whatever it leaves open is closed by
    // ExecWhile, so exec returns.
    ExecWhile(form2, [&] {
        first = form2.pos();
        DragBy(form2.Image1, GetParam(), {40, -25});
        dragged = form2.pos();
        form2.SpeedButton2Click();
    });
    EXPECT_EQ(first, QPoint(414, 274));
    EXPECT_EQ(dragged, first + QPoint(40, -25));

    // The main window has moved meanwhile: the dialog still comes back where it was.
    mainWindow.move(0, 0);
    Settle();
    QPoint again;
    ExecWhile(form2, [&] { again = form2.pos(); });
    EXPECT_EQ(again, dragged);
}

TEST_P(DialogPlace, OptionsDialogKeepsThePlaceItWasDraggedTo) {
    TForm2 form2(nullptr, &mainWindow);
    TForm3 form3(form2, host, &mainWindow);
    form3.ShowOrRaise();
    Settle();
    const QPoint first = form3.pos();
    EXPECT_EQ(first, QPoint(413, 270));
    DragBy(form3.Image1, GetParam(), {-60, 30});
    EXPECT_EQ(form3.pos(), first + QPoint(-60, 30));
    form3.SpeedButton2Click();
    form3.ShowOrRaise();
    Settle();
    EXPECT_EQ(form3.pos(), first + QPoint(-60, 30));
}

// Each test above runs once for every button listed here.
INSTANTIATE_TEST_SUITE_P(AnyButton, DialogPlace,
                         ::testing::Values(Qt::LeftButton, Qt::RightButton, Qt::MiddleButton));

} // namespace
} // namespace zabblo
