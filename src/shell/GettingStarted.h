#pragma once

#include "GettingStartedText.h"

#include <QDialog>

class QScrollArea;
class QVBoxLayout;
class QWidget;

// The setup and SIP sheet: this Mac's SIP state and native-theme compatibility, the Recovery steps that turn SIP
// off and on again, and the Terminal commands ready to copy. Its texts come from one readiness snapshot, taken
// when the sheet is made and again on "Check Again".
class GettingStarted : public QDialog
{
    Q_OBJECT

public:
    static inline const QString recoveryGuideAddress = QStringLiteral("https://support.apple.com/en-us/HT201314");
    static inline const QString sipInstructionsAddress = QStringLiteral(
        "https://developer.apple.com/documentation/security/disabling-and-enabling-system-integrity-protection");

    // Takes the snapshot with DockVantrelSetup::read(), on this thread.
    explicit GettingStarted(bool isOnboarding = true, QWidget* parent = nullptr);
    GettingStarted(DockVantrelSetup setup, bool isOnboarding, QWidget* parent = nullptr);

    const GettingStartedText& text() const { return m_text; }
    // "Check Again": a fresh snapshot; every section follows it.
    void checkAgain();

private:
    void rebuild();
    // The sheet's height for its content, with the details area at most its maximum height.
    void fitHeight();
    QWidget* header() const;
    QWidget* availability();
    QWidget* recoverySection();
    QWidget* reenableSection();
    QWidget* disclosureGroup(const QString& objectName, const QString& title, bool* expanded, QWidget* content);
    QWidget* commandRow(const QString& command);

    GettingStartedText m_text;
    bool m_showCompatibility = false;
    bool m_showRecovery = false;
    bool m_showReenable = false;
    QVBoxLayout* m_layout = nullptr;
    QWidget* m_body = nullptr;
    QScrollArea* m_details = nullptr;
    QWidget* m_staleBody = nullptr;
};
