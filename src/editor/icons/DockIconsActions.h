#pragma once

#include "model/DockIconItem.h"

#include <QString>
#include <functional>

class QWidget;
class Varnokit;

// The Dock Icons page's own operations on the draft: one app's shape, the app chosen outside the Dock, the per-app
// selection and the icon-theme sheet. Main thread.
class DockIconsActions
{
public:
    // One app's own shape in the draft (0: its original shape); the status line tells why when it cannot be.
    // Nothing happens while native theming is blocked.
    static void setDockIconShape(Varnokit& editor, int percent, const DockIconItem& item, const QString& identifier);
    // "Choose App…": an app from the open panel becomes a choice and the selection.
    static void chooseAppToShape(Varnokit& editor, QWidget* parent = nullptr);
    // The open panel of "Choose App…", giving the chosen app's Mac path or an empty one; tests hand in their own,
    // an empty one brings the panel back.
    using AppChooser = std::function<QString(QWidget* parent)>;
    static void setAppChooser(AppChooser chooser);
    // Keeps the per-app selection on a choice; remembers the selection made.
    static void reconcileIndividualIconSelection(Varnokit& editor);
    static void selectDockIcon(Varnokit& editor, const QString& id);
    // "Icon Theme…": the requirements while native theming is blocked, else the icon-theme sheet over the draft's
    // theme; returns the sheet, shown window-modal, or null.
    static QWidget* showIconTheme(Varnokit& editor, QWidget* parent);
};
