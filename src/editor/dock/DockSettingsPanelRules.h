#pragma once

#include "editor/state/DockPageState.h"

#include <QList>
#include <QString>
#include <optional>

// The rules of the Dock page's "Dock Settings" pane: the behaviour rows with the field each edits, the combined
// "advanced behavior" switch, the icon size and the spacer queue's note.
class DockSettingsPanelRules
{
public:
    struct ValueRow
    {
        QString title;
        double DockBehavior::*field;
        double lower;
        double upper;
        double step;
        QString suffix;
    };
    struct ToggleRow
    {
        QString title;
        bool DockBehavior::*field;
    };

    static inline const QString includeLayoutTitle = QStringLiteral("Include layout when applying or saving a profile");
    static inline const QString includeBehaviorTitle = QStringLiteral("Include advanced behavior with layout");

    static const QList<ValueRow>& valueRows();
    static const QList<ToggleRow>& toggleRows();

    // The advanced switch reads on only with the layout included too; on includes both, off only the behaviour.
    static bool includesBehavior(const DockPageState& page);
    static void setIncludesBehavior(DockPageState& page, bool on);
    static bool showsBehaviorRows(const DockPageState& page) { return includesBehavior(page); }

    // The slider's whole points; nothing for a value that is no finite number.
    static std::optional<int> iconSize(double value);
    static QString iconSizeText(int size);
    // "<count> queued · added when you apply"; nothing for an empty queue.
    static std::optional<QString> queuedNote(qsizetype count);
};
