#pragma once

#include "editor/kit/EditorBinding.h"

#include <QString>

class QWidget;
class Varnokit;

// The Dock page's widgets over the editor's root that its panel (DockPage::dockPanel) is made of: the cards, the
// preset gallery and the "Dock Settings" pane. Each control shows the root's state again whenever it changes.
class DockViews
{
public:
    // The preset gallery: a tile per preset, the staged preset's caption, Compare and Discard.
    static QWidget* dockPresetGallery(Varnokit& editor, QWidget* parent = nullptr);

    // The Accessibility row under the background tint: absent without a tint, else granted or a notice box.
    static QWidget* tintPermissionStatus(Varnokit& editor, QWidget* parent = nullptr);
    // The background picture's section of the "Background" card.
    static QWidget* backgroundImageControls(Varnokit& editor, QWidget* parent = nullptr);
    // The "Background" card.
    static QWidget* dockBackgroundCard(Varnokit& editor, QWidget* parent = nullptr);

    // The "Indicators & Separator" card, and its running-indicator switch over the draft.
    static QWidget* dockDetailsCards(Varnokit& editor, QWidget* parent = nullptr);
    static EditorBinding<bool> runningIndicatorBinding(Varnokit& editor);

    // The "Dock Settings" pane and its rows.
    static QWidget* dockSettingsPanel(Varnokit& editor, QWidget* parent = nullptr);
    static QWidget* layoutControls(Varnokit& editor, QWidget* parent = nullptr);
    static QWidget* behaviorControls(Varnokit& editor, QWidget* parent = nullptr);
    // A titled slider over a number in steps, with its value and suffix beside it.
    static QWidget* valueSlider(Varnokit& editor, const QString& title, EditorBinding<double> value, double lower,
                                double upper, double step, const QString& suffix, QWidget* parent = nullptr);
};
