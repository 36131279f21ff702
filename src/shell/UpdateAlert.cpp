/*
 * Builds the update message box from the shared check state and turns its buttons into calls back
 * to that state. The box outlives present(), so its finished handler makes a fresh UpdateAlert
 * over the same state. Both ways out lower the state's alert flag.
 */
#include "UpdateAlert.h"

#include "UpdateCheckState.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

bool UpdateAlert::offersDownload() const
{
    return m_state.status().kind() == UpdateNotice::Kind::available;
}

QString UpdateAlert::message() const
{
    const std::optional<ReleaseUpdates::Update>& update = m_state.status().update();
    return update ? update->release.notes() : QString();
}

void UpdateAlert::download()
{
    if (const std::optional<ReleaseUpdates::Update>& update = m_state.status().update())
        ReleaseUpdates::openDownload(*update);
    m_state.setShowUpdateAlert(false);
}

void UpdateAlert::later()
{
    m_state.setShowUpdateAlert(false);
}

QMessageBox* UpdateAlert::present(UpdateCheckState& state, QWidget* parent)
{
    // The window and the application can both ask for the alert; one is shown.
    if (parent) {
        const QList<QMessageBox*> shown = parent->findChildren<QMessageBox*>(QStringLiteral("updateAlert"));
        for (QMessageBox* box : shown) {
            // A closed box is hidden before its delayed deletion, so a leftover doesn't count as
            // shown.
            if (box->isVisible())
                return box;
        }
    }
    UpdateAlert alert(state);
    auto* box = new QMessageBox(parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setObjectName(QStringLiteral("updateAlert"));
    box->setWindowModality(Qt::WindowModal);
    box->setIcon(QMessageBox::Information);
    box->setTextFormat(Qt::PlainText);
    box->setText(title());
    // Must come before the label lookup: the label exists only once there is informative text,
    // hence the null test for empty notes.
    box->setInformativeText(alert.message());
    // Release notes come from the network: shown as written, never as rich text.
    if (auto* notes = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel")))
        notes->setTextFormat(Qt::PlainText);
    QPushButton* download = nullptr;
    if (alert.offersDownload()) {
        download = box->addButton(downloadTitle(), QMessageBox::AcceptRole);
        box->setDefaultButton(download);
    }
    QPushButton* later = box->addButton(laterTitle(), QMessageBox::RejectRole);
    box->setEscapeButton(later);
    // The state is captured by reference and must outlive the box. Without a download button the
    // pointer stays null, so every way out counts as later.
    QObject::connect(box, &QMessageBox::finished, box, [&state, box, download] {
        UpdateAlert closing(state);
        if (download && box->clickedButton() == download)
            closing.download();
        else
            closing.later();
    });
    box->open();
    return box;
}
