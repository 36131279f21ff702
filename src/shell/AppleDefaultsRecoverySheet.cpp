/*
 * The sheet is a view over its AppleDefaultsRecovery state: picks and clicks go into m_state, and
 * its changed signal brings the result back through update(), which refreshes the widgets from
 * that state. A restore takes three steps: the request, a confirmation box that update() opens
 * when the state asks for one, and the box's finished handler, which restores or cancels. While
 * the state is busy, both ways of closing the sheet are refused.
 */
#include "AppleDefaultsRecoverySheet.h"

#include "SheetFit.h"
#include "editor/kit/ProminentButton.h"
#include "preview/DockVantrelPageTitle.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

AppleDefaultsRecoverySheet::AppleDefaultsRecoverySheet(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Restore Apple Defaults"));
    setWindowModality(Qt::WindowModal);
    setFixedWidth(sheetWidth);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_content = new QWidget(this);
    outer->addWidget(m_content);
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(14);
    column->setSizeConstraint(QLayout::SetMinimumSize);

    column->addWidget(new DockVantrelPageTitle(QStringLiteral("Restore Apple Defaults"), m_content));

    m_picker = new QComboBox(m_content);
    // The area travels as item data and is looked up by value, so the order of the entries need
    // not match the enum.
    for (AppleDefaultsRecovery::Area area : AppleDefaultsRecovery::allAreas())
        m_picker->addItem(AppleDefaultsRecovery::rawValue(area), static_cast<int>(area));
    auto* pickerRow = new QFormLayout;
    pickerRow->addRow(QStringLiteral("Settings to restore"), m_picker);
    column->addLayout(pickerRow);

    m_description = new QLabel(m_content);
    m_description->setWordWrap(true);
    m_description->setTextFormat(Qt::PlainText);
    m_description->setForegroundRole(QPalette::PlaceholderText);
    column->addWidget(m_description);

    m_result = new QLabel(m_content);
    m_result->setWordWrap(true);
    m_result->setTextFormat(Qt::PlainText);
    m_result->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    column->addWidget(m_result);

    auto* buttons = new QHBoxLayout;
    m_done = new QPushButton(QStringLiteral("Done"), m_content);
    // Push buttons in a dialog are auto-default, so Return could otherwise press this one.
    m_done->setAutoDefault(false);
    buttons->addWidget(m_done);
    buttons->addStretch(1);
    m_progress = new QProgressBar(m_content);
    // An empty range turns the bar into a busy indicator; only busy() is known here, not how far a
    // restore has come.
    m_progress->setRange(0, 0);
    m_progress->setTextVisible(false);
    m_progress->setFixedWidth(48);
    buttons->addWidget(m_progress);
    m_restore = new ProminentButton(QStringLiteral("Restore Defaults…"), ProminentButton::Role::destructive, m_content);
    buttons->addWidget(m_restore);
    column->addLayout(buttons);

    connect(m_done, &QPushButton::clicked, this, &AppleDefaultsRecoverySheet::reject);
    connect(m_restore, &QPushButton::clicked, &m_state, &AppleDefaultsRecovery::requestRestore);
    // activated fires for the user's choice only, so setCurrentIndex() in update() does not feed
    // back into setArea().
    connect(m_picker, &QComboBox::activated, this, [this](int index) {
        m_state.setArea(static_cast<AppleDefaultsRecovery::Area>(m_picker->itemData(index).toInt()));
    });
    connect(&m_state, &AppleDefaultsRecovery::changed, this, &AppleDefaultsRecoverySheet::update);
    // This has to come last, as update() writes to the widgets built above.
    update();
}

void AppleDefaultsRecoverySheet::update()
{
    const AppleDefaultsRecovery::Area area = m_state.area();
    m_picker->setCurrentIndex(m_picker->findData(static_cast<int>(area)));
    m_description->setText(AppleDefaultsRecovery::description(area));
    m_result->setVisible(m_state.result().has_value());
    m_result->setText(m_state.result().value_or(QString()));
    m_progress->setVisible(m_state.busy());
    m_content->setEnabled(!m_state.busy());
    // The height is taken after the texts and the outcome's visibility are set, since both decide
    // it.
    fitHeight();
    // changed can arrive again while the box is open; the pointer check keeps a second box from
    // being stacked on it.
    if (m_state.showsConfirmation() && !m_confirmation)
        showConfirmation();
}

void AppleDefaultsRecoverySheet::fitHeight()
{
    // The description and the outcome wrap, so the height follows them at the sheet's width.
    SheetFit::fitHeight(*this, sheetWidth);
}

void AppleDefaultsRecoverySheet::showConfirmation()
{
    const AppleDefaultsRecovery::Area area = m_state.area();
    m_confirmation =
        new ConfirmationBox(AppleDefaultsRecovery::confirmationTitle(area), AppleDefaultsRecovery::description(area),
                            QStringLiteral("Restore Defaults"), ConfirmationBox::Action::destructive, this);
    QPushButton* restore = m_confirmation->actionButton();
    // open() returns at once, so the answer arrives here. Anything but the action button, Escape
    // included, counts as a cancel.
    connect(m_confirmation, &QMessageBox::finished, this, [this, restore]() {
        const bool confirmed = m_confirmation->clickedButton() == restore;
        // The pointer is cleared before the state is told, so an update() set off by that call
        // finds no box open.
        m_confirmation = nullptr;
        if (confirmed)
            m_state.restore();
        else
            m_state.cancelConfirmation();
    });
    m_confirmation->open();
}

// Escape reaches this method even while m_content is disabled, so the busy check is needed here as
// well as in closeEvent().
void AppleDefaultsRecoverySheet::reject()
{
    if (m_state.busy())
        return;
    QDialog::reject();
}

void AppleDefaultsRecoverySheet::closeEvent(QCloseEvent* event)
{
    // Ignoring the event keeps the window open when its own close button is used.
    if (m_state.busy()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}
