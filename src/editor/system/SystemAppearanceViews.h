#pragma once

class QWidget;
class Varnokit;

// The System Appearance page's widgets over the editor's root: the header with the pane switch, the two panes and
// the action bar. Each shows the root's state again whenever it changes.
class SystemAppearanceViews
{
public:
    // "System Appearance", the pane switch and, on the Finder pane, the SIP status link.
    static QWidget* systemAppearanceHeader(Varnokit& editor, QWidget* parent = nullptr);
    // The pane chosen in the header: windowsPanel or finderPanel.
    static QWidget* systemAppearancePanel(Varnokit& editor, QWidget* parent = nullptr);
    static QWidget* finderPanel(Varnokit& editor, QWidget* parent = nullptr);
    static QWidget* windowsPanel(Varnokit& editor, QWidget* parent = nullptr);
    // "Reset to Apple Defaults" and the pane's Apply.
    static QWidget* systemAppearanceActions(Varnokit& editor, QWidget* parent = nullptr);
};
