#pragma once

#include "UpdateNotice.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

class UpdateCheckState;

// What the About page shows and does, without a window: the version line, the support links, the update
// button and the status row that follows the shared check state.
class AboutPageState : public QObject
{
    Q_OBJECT

public:
    struct Link
    {
        QString title;
        QUrl url;
    };

    struct StatusRow
    {
        enum class Kind
        {
            none,
            checking,
            message,
            available,
        };
        Kind kind = Kind::none;
        // checking: the progress text; message: the sentence; available: the headline.
        QString text;
        QString notes;
        std::optional<ReleaseUpdates::Update> update;
    };

    static QString supportAddress() { return QStringLiteral("support@varnokit.app"); }
    static QUrl releaseNotesAddress()
    {
        return QUrl(QStringLiteral("https://github.com/varnokit/dock-vantrel/releases"));
    }
    static QString resetNote();

    AboutPageState(UpdateCheckState& updateCheck, std::function<void()> checkForUpdates, QObject* parent = nullptr);

    // "Version …" from the bundle's short version and the installed channel; nothing without a version.
    std::optional<QString> versionLine() const { return m_versionLine; }
    QList<Link> mailLinks() const;
    Link releaseNotesLink() const;

    bool checkButtonEnabled() const;
    // Runs the check request; does nothing while a check runs.
    void checkForUpdates() const;
    StatusRow statusRow() const;

    bool openLink(const QUrl& url) const;
    // The available release's download address, opened only after its checks.
    bool openDownload() const;

Q_SIGNALS:
    void changed();

private:
    UpdateCheckState& m_updateCheck;
    std::function<void()> m_checkForUpdates;
    std::optional<QString> m_versionLine;
};
