#pragma once

#include <QStringList>
#include <QWidget>

class PermissionSummary;
class QBoxLayout;
class QLabel;
class QPushButton;
class Varnokit;

// The Permissions & Security page's content: whether Accessibility and Screen Recording are granted, with the way
// to the Window Previews page that asks for them, and the SIP status with the features each SIP setting allows
// (side by side where the card is wide enough, else one above the other), the requirements and their start-up
// switch. It only reflects the editor and the window-preview engine.
class PermissionsPanel : public QWidget
{
    Q_OBJECT

public:
    static const QStringList& sipEnabledFeatures();
    static const QStringList& sipDisabledFeatures();

    explicit PermissionsPanel(Varnokit& editor, QWidget* parent = nullptr);

    PermissionSummary* accessibilityRow() const { return m_accessibility; }
    PermissionSummary* screenRecordingRow() const { return m_screenRecording; }
    QLabel* sipLabel() const { return m_sip; }
    // The feature lists stand side by side.
    bool featuresSideBySide() const;
    void refresh();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrangeFeatures();

    Varnokit& m_editor;
    PermissionSummary* m_accessibility;
    PermissionSummary* m_screenRecording;
    QLabel* m_sip;
    QWidget* m_featureHolder = nullptr;
    QBoxLayout* m_features = nullptr;
    QList<QWidget*> m_featureLists;
};
