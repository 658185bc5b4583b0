#pragma once

#include "game/controller_kind.h"
#include "ui/dialog_widgets.h"

#include <functional>

namespace zabblo {

// The opponent dialog: asks who plays the right-hand paddle. The main window's
// NEW command shows it modally (exec()) and reads `Cancelled` afterwards. It is
// created once and hidden between uses, so the choice and its place carry over.
class TForm2 : public TMetalDialog {
    Q_OBJECT
public:
    // OK writes the chosen controller of the right-hand paddle through this.
    using ControllerWriter = std::function<void(TControllerKind)>;

    explicit TForm2(ControllerWriter writeController, QWidget* mainWindow = nullptr);

    static constexpr int kClientWidth = 218;
    static constexpr int kClientHeight = 131;

    TCheckBox* CheckBox1; // Computer
    TCheckBox* CheckBox2; // Human (over Network)
    TCheckBox* CheckBox3; // Human (local)
    TSilverLabel* Label2;
    TSilverLabel* Label4;
    TSilverLabel* Label3;
    TSpeedButton* SpeedButton1; // OK
    TSpeedButton* SpeedButton2; // Cancel

    // True from every showing until OK is pressed.
    bool Cancelled = true;

    void FormShow();
    void CheckBox1Click(TCheckBox* sender);
    void Label2Click() { CheckBox1Click(CheckBox1); }
    void Label4Click() { CheckBox1Click(CheckBox2); }
    void Label3Click() { CheckBox1Click(CheckBox3); }
    void SpeedButton1Click();
    void SpeedButton2Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();

    ControllerWriter writeController_;
};

} // namespace zabblo
