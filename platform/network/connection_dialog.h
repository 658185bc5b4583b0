#pragma once

// The component's own connection dialog: the transport, then "New game" (session name) or
// "Join game" (the host's address, or a session picked from those a search found), the
// player name and the port. Fully usable by keyboard; every control has an objectName:
// transportList, newGameRadio, joinGameRadio, modePages, sessionNameEdit, addressEdit,
// searchButton, searchStatusLabel, sessionList, playerNameEdit, portSpin, hintLabel,
// buttonBox, okButton, cancelButton.

#include "platform/network/net_open_request.h"

#include <QDialog>

class QDialogButtonBox;
class QHostAddress;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTimer;

namespace zabblo::network {

class SessionFinder;
struct FoundSession;

class ConnectionDialog : public QDialog {
    Q_OBJECT
public:
    // identifier: the application's; discoveryPort: where searches go; initial: the fields'
    // starting values (the previous request, or the configured port).
    ConnectionDialog(const QString& identifier, quint16 discoveryPort,
                     const NetOpenRequest& initial, QWidget* parent = nullptr);

    // What the fields say now; names and address are trimmed.
    NetOpenRequest Request() const;

private:
    void ShowMode();
    void UpdateAcceptance();
    void Search();
    void SearchTargets(const QList<QHostAddress>& targets);
    void ShowFound(const FoundSession& session);
    void FinishSearch();
    void TakeSelectedSession();

    quint16 discoveryPort_;
    SessionFinder* finder_;
    QTimer* searchTime_;

    QListWidget* transportList_;
    QRadioButton* newGameRadio_;
    QRadioButton* joinGameRadio_;
    QStackedWidget* modePages_;
    QLineEdit* sessionNameEdit_;
    QLineEdit* addressEdit_;
    QPushButton* searchButton_;
    QLabel* searchStatusLabel_;
    QListWidget* sessionList_;
    QLineEdit* playerNameEdit_;
    QSpinBox* portSpin_;
    QLabel* hintLabel_;
    QDialogButtonBox* buttonBox_;
};

} // namespace zabblo::network
