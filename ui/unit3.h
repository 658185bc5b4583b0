#pragma once

#include "ui/dialog_widgets.h"
#include "ui/options_host.h"

namespace zabblo {

class TForm2;

// The options dialog: music, sound effects, the play area's style and the display
// mode. It is modeless, created once and hidden between uses; the first three
// settings apply on OK, and a changed display mode restarts the program.
class TForm3 : public TMetalDialog {
    Q_OBJECT
public:
    TForm3(const TForm2& form2, OptionsHost& host, QWidget* mainWindow = nullptr);

    static constexpr int kClientWidth = 220;
    static constexpr int kClientHeight = 140;

    TCheckBox* CheckBox1; // Music
    TCheckBox* CheckBox2; // Sound
    TCheckBox* CheckBox3; // Classic style
    TCheckBox* CheckBox4; // Fullscreen
    TSilverLabel* Label2;
    TSilverLabel* Label3;
    TSilverLabel* Label4;
    TSilverLabel* Label1;
    TSpeedButton* SpeedButton1; // OK
    TSpeedButton* SpeedButton2; // Cancel

    // The Fullscreen box as the dialog was last shown; OK restarts when it differs.
    bool InitialFullScreen = false;

    // The OPTION command: shows the dialog without waiting, or only brings it to
    // the front when it is already open (its boxes are then not set again).
    void ShowOrRaise();

    void FormShow();
    void Label2Click() { CheckBox1->toggle(); }
    void Label3Click() { CheckBox2->toggle(); }
    void Label4Click() { CheckBox3->toggle(); }
    void Label1Click() { CheckBox4->toggle(); }
    void SpeedButton1Click();
    void SpeedButton2Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate(const TForm2& form2);
    void AskRestart();

    OptionsHost& host_;
};

} // namespace zabblo
