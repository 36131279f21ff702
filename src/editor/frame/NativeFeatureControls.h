#pragma once

#include <QWidget>
#include <optional>

class FeatureRequirement;
class QVBoxLayout;
class Varnokit;

// A group of controls that only work with native theming (with forFinder, with Finder file-selection corners).
// While its gate is locked the controls are disabled and keep their values, and a click anywhere on them opens the
// requirements; with showNote, the requirement note stands above them while locked. Follows the editor's
// readiness snapshot whenever the editor's state changes.
class NativeFeatureControls : public QWidget
{
    Q_OBJECT

public:
    NativeFeatureControls(Varnokit* editor, const QString& title, bool showNote, bool forFinder,
                          QWidget* parent = nullptr);

    // The group's controls are stacked in this layout, 10 apart.
    QVBoxLayout* controlsLayout() const { return m_stack; }
    void addControl(QWidget* control);

    // The gate's reason; nothing while the group is unlocked.
    std::optional<QString> block() const;
    bool locked() const { return block().has_value(); }
    QWidget* controls() const { return m_controls; }
    // Null without showNote.
    FeatureRequirement* note() const { return m_note; }

    // Reads the editor's readiness snapshot again.
    void refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Watches the controls' area and everything in it, also what is added later.
    void watch(QObject* object);

    Varnokit* m_editor;
    bool m_forFinder;
    FeatureRequirement* m_note = nullptr;
    QWidget* m_controls;
    QVBoxLayout* m_stack;
    bool m_pressed = false;
};
