/*
 * Tests the opponent-choice dialog TForm2 through real clicks, direct calls to its click handlers
 * and state changes made from code. The fixture shows a parent window and builds the dialog with a
 * callback that appends each controller kind it receives to `written`, so tests can see what was
 * passed and how often. Rows 0 to 2 pair CheckBox1 to CheckBox3 with Label2, Label4 and Label3 in
 * that order. The tests cover the one-checked-box rule, what OK and Cancel do to `Cancelled` and
 * `written`, keys that must not close the dialog, and how the buttons are drawn under the pointer.
 */
#include "dialog_test_support.h"
#include "ui/unit2.h"

#include <QApplication>
#include <QTest>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace zabblo {
namespace {

using test::ClickThroughWindow;
using test::ExecWhile;
using test::Settle;

class OpponentDialog : public ::testing::Test {
protected:
    // The lambda is the dialog's only output in these tests: a run that chooses row 1 and presses
    // OK must leave written holding exactly {ckRemote}.
    OpponentDialog() {
        mainWindow.setGeometry(100, 100, 846, 480);
        mainWindow.show();
        form2 = std::make_unique<TForm2>([this](TControllerKind kind) { written.push_back(kind); },
                                         &mainWindow);
    }

    TCheckBox* Box(int row) const {
        // Precondition: row is 0, 1 or 2, the same numbering the labels vector and the Step cases
        // use.
        return std::vector<TCheckBox*>{form2->CheckBox1, form2->CheckBox2, form2->CheckBox3}[row];
    }

    // The row of the only checked box, or -1 when not exactly one is checked.
    int CheckedRow() const {
        int row = -1;
        int count = 0;
        for (int i = 0; i < 3; ++i) {
            if (Box(i)->isChecked()) {
                row = i;
                ++count;
            }
        }
        // Two checked boxes, for example rows 0 and 2, give count 2 and so -1, which a test
        // reports as a mismatch against any expected row.
        return count == 1 ? row : -1;
    }

    // mainWindow is declared before form2 so it is destroyed after it; otherwise Qt would delete
    // the child dialog with its parent and the unique_ptr would then delete it a second time.
    QWidget mainWindow;
    std::unique_ptr<TForm2> form2;
    std::vector<TControllerKind> written;
};

// Checks the state right after construction, before the dialog has been shown: row 0 checked, and
// the fixed title, size and frameless flag.
TEST_F(OpponentDialog, ComputerIsCheckedAtStart) {
    EXPECT_EQ(CheckedRow(), 0);
    EXPECT_EQ(form2->windowTitle(), "Play with....");
    EXPECT_EQ(form2->size(), QSize(218, 131));
    EXPECT_TRUE(form2->windowFlags() & Qt::FramelessWindowHint);
}

// Rows: 0 Computer, 1 Human (over Network), 2 Human (local). Each step acts on a
// row and names the row that must be the only checked one afterwards.
enum class Act { ClickBox, ClickLabel, CheckFromCode, UncheckFromCode, CallLabelHandler };
// Row is the row the act works on; Expected is the row that must be the only checked one once the
// act is done.
struct Step {
    Act What;
    int Row;
    int Expected;
};

// All cases run on the same dialog, so each one first puts row 0 back and shows the dialog, then
// checks the one-checked rule and every Tag after each single step.
TEST_F(OpponentDialog, ExactlyOneBoxIsCheckedAfterEveryClickOrChange) {
    struct Case {
        const char* Name;
        std::vector<Step> Steps;
    };
    const std::vector<Case> cases = {
        {"click on the checked box", {{Act::ClickBox, 0, 0}, {Act::ClickBox, 0, 0}}},
        {"click on the checked row's label", {{Act::ClickLabel, 0, 0}}},
        {"click on another box",
         {{Act::ClickBox, 1, 1}, {Act::ClickBox, 2, 2}, {Act::ClickBox, 0, 0}}},
        {"click on another label",
         {{Act::ClickLabel, 2, 2}, {Act::ClickLabel, 1, 1}, {Act::ClickLabel, 1, 1}}},
        {"boxes and labels mixed",
         {{Act::ClickLabel, 1, 1},
          {Act::ClickBox, 1, 1},
          {Act::ClickBox, 2, 2},
          {Act::ClickLabel, 0, 0}}},
        {"checked from code", {{Act::CheckFromCode, 2, 2}, {Act::CheckFromCode, 1, 1}}},
        {"checked from code when already checked", {{Act::CheckFromCode, 0, 0}}},
        {"the checked box unchecked from code is checked again", {{Act::UncheckFromCode, 0, 0}}},
        {"an unchecked box unchecked from code changes nothing",
         {{Act::CheckFromCode, 1, 1}, {Act::UncheckFromCode, 2, 1}}},
        {"label handlers called directly",
         {{Act::CallLabelHandler, 1, 1},
          {Act::CallLabelHandler, 1, 1},
          {Act::CallLabelHandler, 2, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Checking row 0 from code must on its own clear the row left checked by the previous
        // case, which the ASSERT confirms before any step runs.
        Box(0)->setChecked(true);
        form2->show();
        Settle();
        ASSERT_EQ(CheckedRow(), 0);
        int index = 0;
        for (const Step& step : c.Steps) {
            SCOPED_TRACE(index++);
            // Labels are ordered by row, not by their number: Label2 is row 0, Label4 row 1,
            // Label3 row 2.
            std::vector<TSilverLabel*> labels{form2->Label2, form2->Label4, form2->Label3};
            switch (step.What) {
            case Act::ClickBox:
                ClickThroughWindow(Box(step.Row));
                break;
            case Act::ClickLabel:
                ClickThroughWindow(labels[step.Row]);
                break;
            case Act::CheckFromCode:
                Box(step.Row)->setChecked(true);
                break;
            // The cases expect the only checked box to end up checked again, while an unchecked
            // box stays as it was.
            case Act::UncheckFromCode:
                Box(step.Row)->setChecked(false);
                break;
            case Act::CallLabelHandler:
                // Uses the same row-to-label mapping as the labels vector, calling each label's
                // handler without a click.
                if (step.Row == 0) {
                    form2->Label2Click();
                } else if (step.Row == 1) {
                    form2->Label4Click();
                } else {
                    form2->Label3Click();
                }
                break;
            }
            EXPECT_EQ(CheckedRow(), step.Expected);
            for (int row = 0; row < 3; ++row) {
                // Every box's Tag must read 0 after every act, whether it came from a click or
                // from code.
                EXPECT_EQ(Box(row)->Tag, 0) << "row " << row;
            }
        }
        // Hidden so that the next case's show() starts from a hidden dialog.
        form2->hide();
    }
}

TEST_F(OpponentDialog, LabelsAreTheRowsNamedInTheirCaptions) {
    const std::vector<std::pair<TSilverLabel*, int>> rows = {
        {form2->Label2, 0}, {form2->Label4, 1}, {form2->Label3, 2}};
    const std::vector<QString> captions = {"Computer", "Human (over Network)", "Human (local)"};
    form2->show();
    Settle();
    for (const auto& [label, row] : rows) {
        EXPECT_EQ(label->text(), captions[row]);
        // The label stands to the right of its box, on the same line.
        EXPECT_EQ(label->y(), Box(row)->y());
        // The label must start to the right of the box's right edge: a box at x 10 that is 20 wide
        // needs the label at x greater than 30.
        EXPECT_GT(label->x(), Box(row)->x() + Box(row)->width());
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(192, 192, 192));
    }
}

// Each row runs one modal showing; inside it, clicking a box writes nothing and only OK passes a
// kind to the callback, exactly once.
TEST_F(OpponentDialog, OkWritesTheCheckedRowsControllerOnceAndClears_Cancelled) {
    struct Case {
        int Row;
        TControllerKind Expected;
    };
    const Case cases[] = {{0, ckComputer}, {1, ckRemote}, {2, ckLocal}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Row);
        // Cleared per case because the fixture's vector spans all three runs and each run must add
        // exactly one kind.
        written.clear();
        // The lambda runs while the dialog is executing, so Cancelled is read during the showing,
        // before any button has been pressed.
        const int result = ExecWhile(*form2, [&] {
            EXPECT_TRUE(form2->Cancelled);
            ClickThroughWindow(Box(c.Row));
            EXPECT_TRUE(written.empty()) << "nothing is written before OK";
            ClickThroughWindow(form2->SpeedButton1);
        });
        EXPECT_EQ(result, QDialog::Accepted);
        EXPECT_FALSE(form2->Cancelled);
        EXPECT_EQ(written, std::vector<TControllerKind>{c.Expected});
        EXPECT_FALSE(form2->isVisible());
    }
}

// The cases share one dialog in this order, so OK followed by Cancel shows that Cancelled is set
// again for each new showing and only OK clears it, whether OK comes from a click or from a direct
// handler call.
TEST_F(OpponentDialog, EveryShowingIsCancelledUntilOk) {
    struct Case {
        const char* Name;
        std::function<void(TForm2&)> Close;
        bool Cancelled;
    };
    const Case cases[] = {
        {"OK", [](TForm2& f) { ClickThroughWindow(f.SpeedButton1); }, false},
        {"Cancel", [](TForm2& f) { ClickThroughWindow(f.SpeedButton2); }, true},
        {"closed by the window system", [](TForm2& f) { f.close(); }, true},
        {"OK again", [](TForm2& f) { ClickThroughWindow(f.SpeedButton1); }, false},
        {"OK handler", [](TForm2& f) { f.SpeedButton1Click(); }, false},
        {"Cancel handler", [](TForm2& f) { f.SpeedButton2Click(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        bool closed = false;
        ExecWhile(*form2, [&] {
            c.Close(*form2);
            // Visibility is read inside the lambda, right after the close action, so closed proves
            // the action itself hid the dialog.
            closed = !form2->isVisible();
        });
        EXPECT_TRUE(closed);
        EXPECT_EQ(form2->Cancelled, c.Cancelled);
    }
}

TEST_F(OpponentDialog, EscapeAndEnterDoNotCloseIt) {
    for (const int key : {int(Qt::Key_Escape), int(Qt::Key_Return)}) {
        bool stillOpen = false;
        ExecWhile(*form2, [&] {
            // The key goes to the QWindow, following the window system's path for a key press
            // rather than being sent straight to a widget.
            QTest::keyClick(form2->windowHandle(), Qt::Key(key));
            Settle();
            stillOpen = form2->isVisible();
        });
        EXPECT_TRUE(stillOpen) << key;
        EXPECT_TRUE(form2->Cancelled);
    }
}

// Choosing row 2 by its label and then pressing Cancel writes nothing, yet the next showing still
// has row 2 checked, and OK there writes ckLocal.
TEST_F(OpponentDialog, CancelWritesNothingButTheChoiceShowsNextTime) {
    ExecWhile(*form2, [&] {
        ClickThroughWindow(form2->Label3);
        ClickThroughWindow(form2->SpeedButton2);
    });
    EXPECT_TRUE(written.empty());
    EXPECT_TRUE(form2->Cancelled);
    int shownRow = -1;
    ExecWhile(*form2, [&] {
        shownRow = CheckedRow();
        ClickThroughWindow(form2->SpeedButton1);
    });
    EXPECT_EQ(shownRow, 2);
    EXPECT_EQ(written, std::vector<TControllerKind>{ckLocal});
}

TEST_F(OpponentDialog, ButtonsAreFlatUntilThePointerIsOverThemAndTakeNoFocus) {
    form2->show();
    Settle();
    for (TSpeedButton* button : {form2->SpeedButton1, form2->SpeedButton2}) {
        EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
        EXPECT_EQ(button->cursor().shape(), Qt::PointingHandCursor);
        // The corner shows the background picture until the pointer is over the
        // button; then the frame's white edge is drawn there.
        const QPoint corner = button->pos();
        // Both grabs are read at the same point, the button's top-left in dialog coordinates, so
        // the first check expects the dialog to show the background picture's pixel there.
        const QImage background = form2->Image1->grab().toImage();
        EXPECT_EQ(form2->grab().toImage().pixel(corner), background.pixel(corner));
        // Setting WA_UnderMouse stands in for moving the real pointer; it is cleared afterwards so
        // the next button is checked in its flat state.
        button->setAttribute(Qt::WA_UnderMouse, true);
        EXPECT_EQ(QColor(form2->grab().toImage().pixel(corner)), QColor(Qt::white));
        button->setAttribute(Qt::WA_UnderMouse, false);
    }
}

} // namespace
} // namespace zabblo
