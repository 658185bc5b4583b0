#include "ui/unit2.h"

#include <QShowEvent>
#include <array>

namespace zabblo {

TForm2::TForm2(ControllerWriter writeController, QWidget* mainWindow)
    : TMetalDialog(mainWindow, QStringLiteral("Play with...."), {kClientWidth, kClientHeight}),
      writeController_(std::move(writeController)) {
    CheckBox1 = AddCheckBox({17, 12});
    CheckBox2 = AddCheckBox({17, 28});
    CheckBox3 = AddCheckBox({17, 44});
    Label2 = AddLabel(QStringLiteral("Computer"), {41, 12});
    Label4 = AddLabel(QStringLiteral("Human (over Network)"), {41, 28});
    Label3 = AddLabel(QStringLiteral("Human (local)"), {41, 44});
    SpeedButton2 = AddSpeedButton(QStringLiteral("Cancel"), {16, 89});
    SpeedButton1 = AddSpeedButton(QStringLiteral("OK"), {139, 89});

    // A box raises its click handler whenever its state changes, by the user or
    // from code, as the handler's re-entry guard expects.
    for (TCheckBox* box : {CheckBox1, CheckBox2, CheckBox3}) {
        connect(box, &QCheckBox::toggled, this, [this, box] { CheckBox1Click(box); });
    }
    Label2->OnClick = [this] { Label2Click(); };
    Label4->OnClick = [this] { Label4Click(); };
    Label3->OnClick = [this] { Label3Click(); };
    connect(SpeedButton1, &QAbstractButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton2, &QAbstractButton::clicked, this, [this] { SpeedButton2Click(); });
    FormCreate();
}

void TForm2::FormCreate() {
    Image1->SetPicture(BackgroundPicture());
    CheckBox1->setChecked(true);
}

void TForm2::showEvent(QShowEvent* event) {
    // A window the window system shows again (after minimising) is not a new
    // showing of the dialog.
    if (!event->spontaneous()) {
        FormShow();
    }
    TMetalDialog::showEvent(event);
}

void TForm2::FormShow() {
    Cancelled = true;
}

void TForm2::CheckBox1Click(TCheckBox* sender) {
    if (sender->Tag == 1) {
        return;
    }
    const std::array<TCheckBox*, 3> boxes{CheckBox1, CheckBox2, CheckBox3};
    // Unchecking and checking below raise this handler again; the tags make
    // those calls return at once, and are cleared whatever happens.
    struct TagGuard {
        const std::array<TCheckBox*, 3>& Boxes;
        explicit TagGuard(const std::array<TCheckBox*, 3>& boxes) : Boxes(boxes) {
            for (TCheckBox* box : Boxes) {
                box->Tag = 1;
            }
        }
        ~TagGuard() {
            for (TCheckBox* box : Boxes) {
                box->Tag = 0;
            }
        }
    } guard(boxes);
    for (TCheckBox* box : boxes) {
        box->setChecked(false);
    }
    sender->setChecked(true);
}

void TForm2::SpeedButton1Click() {
    const std::array<std::pair<TCheckBox*, TControllerKind>, 3> rows{{
        {CheckBox1, ckComputer},
        {CheckBox2, ckRemote},
        {CheckBox3, ckLocal},
    }};
    for (const auto& [box, kind] : rows) {
        if (box->isChecked() && writeController_) {
            writeController_(kind);
        }
    }
    Cancelled = false;
    accept();
}

void TForm2::SpeedButton2Click() {
    reject();
}

} // namespace zabblo
