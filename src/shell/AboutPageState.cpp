/*
 * Turns the shared update status into texts, links and a status row for a view to show. The status
 * is not copied: statusRow() and checkButtonEnabled() read it on each call, and changed() tells
 * the view when to ask again. Actions go out through the callback given at construction, UrlOpener
 * and ReleaseUpdates.
 */
#include "AboutPageState.h"

#include "UpdateCheckState.h"
#include "platform/AppBundle.h"
#include "platform/UrlOpener.h"

QString AboutPageState::resetNote()
{
    return QStringLiteral("Each customization page includes Reset to Apple Defaults for its settings. Settings has "
                          "Reset Everything to restore them all at once.");
}

AboutPageState::AboutPageState(UpdateCheckState& updateCheck, std::function<void()> checkForUpdates, QObject* parent)
    : QObject(parent), m_updateCheck(updateCheck), m_checkForUpdates(std::move(checkForUpdates))
{
    // A missing entry gives an invalid QVariant, which fails the type test just as a number would,
    // and m_versionLine then stays empty.
    const QVariant version = AppBundle::infoDictionary().value(QStringLiteral("CFBundleShortVersionString"));
    if (version.typeId() == QMetaType::QString)
        m_versionLine = QStringLiteral("Version ") +
                        ReleaseUpdates::displayVersion(ReleaseUpdates::installedChannel(), version.toString());
    connect(&m_updateCheck, &UpdateCheckState::statusChanged, this, &AboutPageState::changed);
}

QList<AboutPageState::Link> AboutPageState::mailLinks() const
{
    // The subjects below are percent-encoded by hand, because a space is not allowed in a mailto
    // URL.
    const QString mail = QStringLiteral("mailto:") + supportAddress();
    return {
        {QStringLiteral("Contact support"), QUrl(mail)},
        {QStringLiteral("Report a bug"), QUrl(mail + QStringLiteral("?subject=Dock%20Vantrel%20bug%20report"))},
        {QStringLiteral("Request a feature"),
         QUrl(mail + QStringLiteral("?subject=Dock%20Vantrel%20feature%20request"))},
    };
}

AboutPageState::Link AboutPageState::releaseNotesLink() const
{
    return {QStringLiteral("Release notes"), releaseNotesAddress()};
}

bool AboutPageState::checkButtonEnabled() const
{
    return m_updateCheck.status().kind() != UpdateNotice::Kind::checking;
}

void AboutPageState::checkForUpdates() const
{
    // Checks the status again instead of relying on the button being disabled, and tests the
    // callback because calling an empty std::function throws.
    if (checkButtonEnabled() && m_checkForUpdates)
        m_checkForUpdates();
}

AboutPageState::StatusRow AboutPageState::statusRow() const
{
    const UpdateNotice& status = m_updateCheck.status();
    StatusRow row;
    // An idle status leaves the row at its default, kind none with empty text. Notes and update
    // are filled in for an available release and stay empty in the other cases.
    switch (status.kind()) {
    case UpdateNotice::Kind::idle:
        break;
    case UpdateNotice::Kind::checking:
        row.kind = StatusRow::Kind::checking;
        row.text = QStringLiteral("Checking GitHub…");
        break;
    case UpdateNotice::Kind::current:
        row.kind = StatusRow::Kind::message;
        row.text = QStringLiteral("You’re up to date.");
        break;
    case UpdateNotice::Kind::failed:
        row.kind = StatusRow::Kind::message;
        row.text = QStringLiteral("Couldn’t check for updates. Try again when GitHub is reachable.");
        break;
    case UpdateNotice::Kind::available:
        row.kind = StatusRow::Kind::available;
        row.text =
            QStringLiteral("Dock Vantrel ") + status.update()->release.version() + QStringLiteral(" is available");
        row.notes = status.update()->release.notes();
        row.update = status.update();
        break;
    }
    return row;
}

bool AboutPageState::openLink(const QUrl& url) const
{
    return UrlOpener::open(url);
}

bool AboutPageState::openDownload() const
{
    // Reads the status at the time of the click, so the row shown earlier does not matter. Without
    // an update the result is false and nothing is opened.
    const std::optional<ReleaseUpdates::Update>& update = m_updateCheck.status().update();
    return update && ReleaseUpdates::openDownload(*update);
}
