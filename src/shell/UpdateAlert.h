#pragma once

#include <QString>

class QMessageBox;
class QWidget;
class UpdateCheckState;

// The main window's alert for a release found by an automatic check. Any button closes it and clears the
// state's showUpdateAlert.
class UpdateAlert
{
public:
    explicit UpdateAlert(UpdateCheckState& state) : m_state(state) {}

    static QString title() { return QStringLiteral("Dock Vantrel update available"); }
    static QString downloadTitle() { return QStringLiteral("Download Update"); }
    static QString laterTitle() { return QStringLiteral("Later"); }

    // "Download Update" is offered only while the status holds an available release.
    bool offersDownload() const;
    // The release notes of an available release, else empty.
    QString message() const;

    // Opens the release's checked download address in the browser, then closes.
    void download();
    void later();

    // Shows the alert as a window-modal box on parent; the box deletes itself when closed.
    static QMessageBox* present(UpdateCheckState& state, QWidget* parent);

private:
    UpdateCheckState& m_state;
};
