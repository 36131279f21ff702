#pragma once

#include "AppIconLibrary.h"

#include <QImage>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

// What the inspector row shows of the selected entry: its current and staged pictures, its name, the lines of its
// state and its buttons, computed from the page's state each time the row is drawn. No Qt Widgets.
struct AppIconInspection
{
    struct Line
    {
        QString text;
        std::optional<QString> symbol;
        QString help;
        // A link that opens the requirements.
        std::function<void()> action;
    };

    QString name;
    bool hasDraft = false;
    QImage current;
    // "Current" or "Original" beside a draft.
    QString currentLabel;
    QImage draft;
    QList<Line> lines;
    std::optional<AppIconLibrary::Action> restoreDockIcon;
    QList<AppIconLibrary::Action> actions;

    static AppIconInspection of(AppIconLibrary& library, const AppIconEntry& entry);
    // The symbol of the Dock lock label: "shield" while System Integrity Protection is on, else "info.circle".
    static QString dockLockSymbol(bool sipEnabled);
};
