/*
 * Builds the modal dialog that asks whether to host or join a network game and gives the answers
 * as a NetOpenRequest. A pair of radio buttons switches a stacked widget between the new-game page
 * and the join page, and UpdateAcceptance enables OK only while the required names are filled in.
 * On the join page, Search runs a SessionFinder for two seconds, ShowFound lists each answering
 * session once, and choosing an open session copies its address and port into the fields that
 * Request reads.
 */
#include "platform/network/connection_dialog.h"

#include "platform/network/player_name.h"
#include "platform/network/session_finder.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHostAddress>
#include <QHostInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace zabblo::network {
namespace {

// How long a search listens for answers before FinishSearch stops it.
constexpr int kSearchMs = 2000;
// Item data roles that hold each listed session's address and port, used to find its row again and
// to fill in the fields.
constexpr int kAddressRole = Qt::UserRole;
constexpr int kPortRole = Qt::UserRole + 1;

// Sets the object name and hands the widget back, so a widget is created and named in one
// expression.
template <typename Widget> Widget* Named(Widget* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QString Describe(const FoundSession& session) {
    QString text = session.sessionName + QStringLiteral(" \u2014 ") + session.players.join(", ");
    if (session.full) {
        text += QStringLiteral(" (full)");
    }
    return text;
}

} // namespace

ConnectionDialog::ConnectionDialog(const QString& identifier, quint16 discoveryPort,
                                   const NetOpenRequest& initial, QWidget* parent)
    : QDialog(parent), discoveryPort_(discoveryPort), finder_(new SessionFinder(identifier, this)),
      searchTime_(new QTimer(this)) {
    setObjectName(QStringLiteral("connectionDialog"));
    setWindowTitle(tr("Network game"));
    setModal(true);

    transportList_ = Named(new QListWidget, "transportList");
    transportList_->addItem(tr("TCP/IP (IPv4 and IPv6)"));
    transportList_->setCurrentRow(0);
    // Tall enough for two rows plus the frame, though the list holds one entry.
    transportList_->setMaximumHeight(transportList_->sizeHintForRow(0) * 2 +
                                     2 * transportList_->frameWidth());
    auto* transportLabel = new QLabel(tr("Connection &type:"));
    transportLabel->setBuddy(transportList_);

    newGameRadio_ = Named(new QRadioButton(tr("&New game")), "newGameRadio");
    joinGameRadio_ = Named(new QRadioButton(tr("&Join game")), "joinGameRadio");
    auto* modeGroup = new QButtonGroup(this);
    modeGroup->addButton(newGameRadio_);
    modeGroup->addButton(joinGameRadio_);
    auto* modeRow = new QHBoxLayout;
    modeRow->addWidget(newGameRadio_);
    modeRow->addWidget(joinGameRadio_);
    modeRow->addStretch();

    sessionNameEdit_ = Named(new QLineEdit, "sessionNameEdit");
    auto* newPage = Named(new QWidget, "newGamePage");
    auto* newForm = new QFormLayout(newPage);
    newForm->setContentsMargins(0, 0, 0, 0);
    newForm->addRow(tr("&Session name:"), sessionNameEdit_);

    addressEdit_ = Named(new QLineEdit, "addressEdit");
    addressEdit_->setPlaceholderText(tr("empty: search the local network"));
    searchButton_ = Named(new QPushButton(tr("Sea&rch")), "searchButton");
    // Without auto-default, a focused Search button does not take Enter away from the default OK
    // button.
    searchButton_->setAutoDefault(false);
    searchStatusLabel_ = Named(new QLabel, "searchStatusLabel");
    sessionList_ = Named(new QListWidget, "sessionList");
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(searchButton_);
    searchRow->addWidget(searchStatusLabel_, 1);
    auto* joinPage = Named(new QWidget, "joinGamePage");
    auto* joinForm = new QFormLayout(joinPage);
    joinForm->setContentsMargins(0, 0, 0, 0);
    joinForm->addRow(tr("Host &address:"), addressEdit_);
    joinForm->addRow(QString(), searchRow);
    joinForm->addRow(tr("Open &games:"), sessionList_);

    // Page 0 is the new-game page and page 1 the join page; ShowMode relies on this order.
    modePages_ = Named(new QStackedWidget, "modePages");
    modePages_->addWidget(newPage);
    modePages_->addWidget(joinPage);

    playerNameEdit_ = Named(new QLineEdit, "playerNameEdit");
    portSpin_ = Named(new QSpinBox, "portSpin");
    portSpin_->setRange(1, 65535);
    auto* commonForm = new QFormLayout;
    commonForm->addRow(tr("&Player name:"), playerNameEdit_);
    commonForm->addRow(tr("P&ort:"), portSpin_);

    hintLabel_ = Named(new QLabel, "hintLabel");
    buttonBox_ =
        Named(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel), "buttonBox");
    Named(buttonBox_->button(QDialogButtonBox::Ok), "okButton")->setDefault(true);
    Named(buttonBox_->button(QDialogButtonBox::Cancel), "cancelButton");

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(transportLabel);
    layout->addWidget(transportList_);
    layout->addLayout(modeRow);
    layout->addWidget(modePages_);
    layout->addLayout(commonForm);
    layout->addWidget(hintLabel_);
    layout->addWidget(buttonBox_);

    // Tab goes through the steps in the order they are asked for.
    setTabOrder(transportList_, newGameRadio_);
    setTabOrder(newGameRadio_, joinGameRadio_);
    setTabOrder(joinGameRadio_, sessionNameEdit_);
    setTabOrder(sessionNameEdit_, addressEdit_);
    setTabOrder(addressEdit_, searchButton_);
    setTabOrder(searchButton_, sessionList_);
    setTabOrder(sessionList_, playerNameEdit_);
    setTabOrder(playerNameEdit_, portSpin_);
    setTabOrder(portSpin_, buttonBox_->button(QDialogButtonBox::Ok));
    setTabOrder(buttonBox_->button(QDialogButtonBox::Ok),
                buttonBox_->button(QDialogButtonBox::Cancel));

    sessionNameEdit_->setText(initial.sessionName);
    addressEdit_->setText(initial.address);
    playerNameEdit_->setText(initial.playerName);
    // An initial port of 0 is replaced by the discovery port, since the spin box starts at 1.
    portSpin_->setValue(initial.port == 0 ? discoveryPort : initial.port);
    (initial.mode == NetOpenRequest::Mode::Join ? joinGameRadio_ : newGameRadio_)->setChecked(true);

    searchTime_->setSingleShot(true);
    searchTime_->setInterval(kSearchMs);
    connect(searchTime_, &QTimer::timeout, this, [this] { FinishSearch(); });
    connect(finder_, &SessionFinder::sessionFound, this,
            [this](const FoundSession& session) { ShowFound(session); });
    // Both buttons sit in one exclusive group, so any change of mode toggles the new-game button
    // and emits this signal.
    connect(newGameRadio_, &QRadioButton::toggled, this, [this] { ShowMode(); });
    connect(sessionNameEdit_, &QLineEdit::textChanged, this, [this] { UpdateAcceptance(); });
    connect(playerNameEdit_, &QLineEdit::textChanged, this, [this] { UpdateAcceptance(); });
    connect(searchButton_, &QPushButton::clicked, this, [this] { Search(); });
    connect(sessionList_, &QListWidget::currentItemChanged, this,
            [this] { TakeSelectedSession(); });
    // A double-click accepts only while OK is enabled.
    connect(sessionList_, &QListWidget::itemDoubleClicked, this, [this] {
        if (buttonBox_->button(QDialogButtonBox::Ok)->isEnabled()) {
            accept();
        }
    });
    connect(buttonBox_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox_, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Brings the page and the hint in line with the initial mode before the dialog is shown.
    ShowMode();
    transportList_->setFocus();
}

NetOpenRequest ConnectionDialog::Request() const {
    if (joinGameRadio_->isChecked()) {
        // A join request carries no session name; the names and the address are trimmed.
        return NetOpenRequest::Join(addressEdit_->text().trimmed(),
                                    static_cast<quint16>(portSpin_->value()),
                                    playerNameEdit_->text().trimmed());
    }
    // Create takes the player name before the port, unlike Join.
    return NetOpenRequest::Create(sessionNameEdit_->text().trimmed(),
                                  playerNameEdit_->text().trimmed(),
                                  static_cast<quint16>(portSpin_->value()));
}

void ConnectionDialog::ShowMode() {
    modePages_->setCurrentIndex(joinGameRadio_->isChecked() ? 1 : 0);
    UpdateAcceptance();
}

void ConnectionDialog::UpdateAcceptance() {
    QString hint;
    // The session name is required only for a new game and the player name always; a name counts
    // as empty when CleanName leaves nothing of it.
    if (newGameRadio_->isChecked() && CleanName(sessionNameEdit_->text()).isEmpty()) {
        hint = tr("Enter a session name.");
    } else if (CleanName(playerNameEdit_->text()).isEmpty()) {
        hint = tr("Enter a player name.");
    }
    hintLabel_->setText(hint);
    // OK is enabled exactly when no hint is shown.
    buttonBox_->button(QDialogButtonBox::Ok)->setEnabled(hint.isEmpty());
}

void ConnectionDialog::Search() {
    // Earlier results are cleared first; an empty address passes no targets to the finder, and a
    // literal address is used as it stands.
    sessionList_->clear();
    searchStatusLabel_->setText(tr("Searching..."));
    const QString address = addressEdit_->text().trimmed();
    if (address.isEmpty()) {
        SearchTargets({});
        return;
    }
    // QHostAddress is null when the text is not a literal IPv4 or IPv6 address, so a host name
    // goes to a lookup instead.
    const QHostAddress literal(address);
    if (!literal.isNull()) {
        SearchTargets({literal});
        return;
    }
    // The lookup answers later, with this dialog as its context; only its IPv4 results are
    // searched.
    QHostInfo::lookupHost(address, this, [this](const QHostInfo& info) {
        QList<QHostAddress> targets;
        for (const QHostAddress& found : info.addresses()) {
            if (found.protocol() == QAbstractSocket::IPv4Protocol) {
                targets.append(found);
            }
        }
        if (targets.isEmpty()) {
            searchStatusLabel_->setText(tr("Address not found."));
            return;
        }
        SearchTargets(targets);
    });
}

void ConnectionDialog::SearchTargets(const QList<QHostAddress>& targets) {
    // When the finder cannot start, the timer stays off, so the status keeps showing the error.
    if (!finder_->Start(discoveryPort_, targets)) {
        searchStatusLabel_->setText(tr("Cannot search from this machine."));
        return;
    }
    // Each search restarts the timer, so the two seconds count from the latest one.
    searchTime_->start();
}

void ConnectionDialog::ShowFound(const FoundSession& session) {
    QListWidgetItem* item = nullptr;
    // Rows are matched by address text and port, so a session that answers again updates its row
    // instead of adding another.
    for (int row = 0; row < sessionList_->count(); ++row) {
        QListWidgetItem* candidate = sessionList_->item(row);
        if (candidate->data(kAddressRole).toString() == session.address.toString() &&
            candidate->data(kPortRole).toInt() == session.port) {
            item = candidate;
        }
    }
    if (item == nullptr) {
        item = new QListWidgetItem(sessionList_);
        item->setData(kAddressRole, session.address.toString());
        item->setData(kPortRole, session.port);
    }
    item->setText(Describe(session));
    // A full session stays listed but cannot be selected, so TakeSelectedSession never copies it.
    item->setFlags(session.full ? Qt::NoItemFlags : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    // The count is of rows, full sessions included.
    searchStatusLabel_->setText(
        tr("Searching... %n game(s) found", nullptr, sessionList_->count()));
}

void ConnectionDialog::FinishSearch() {
    // Stops listening; rows already shown stay.
    finder_->Stop();
    searchStatusLabel_->setText(sessionList_->count() == 0
                                    ? tr("No game found.")
                                    : tr("%n game(s) found.", nullptr, sessionList_->count()));
}

void ConnectionDialog::TakeSelectedSession() {
    const QListWidgetItem* item = sessionList_->currentItem();
    // A cleared list or a disabled row leaves the fields as they are.
    if (item == nullptr || !(item->flags() & Qt::ItemIsEnabled)) {
        return;
    }
    addressEdit_->setText(item->data(kAddressRole).toString());
    // Request then joins the chosen host at the chosen port.
    portSpin_->setValue(item->data(kPortRole).toInt());
}

} // namespace zabblo::network
