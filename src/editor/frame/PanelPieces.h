#pragma once

#include "editor/kit/EditorBinding.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QPushButton;
class QWidget;
class ReadableToggle;
class Varnokit;

// Pieces the editor's settings panes share: refreshes tied to the editor's changes, secondary notes and switches.
namespace PanelPieces {

// The refreshes of one view, run whenever the editor's state, busy state, readiness, settings or widget set
// changes.
using Refreshes = std::shared_ptr<std::vector<std::function<void()>>>;

Refreshes refreshesOf(Varnokit* editor, QWidget* view);
void runAll(const Refreshes& refreshes);

// A secondary text in a smaller font: 0.92 of the body for notes, 0.85 for footnotes; wrapped to the card's width.
QLabel* note(const QString& text, const QString& name, double scale = 0.92);

// A push button titled title, named name for its object and accessible name; "&" in the title stands for itself.
QPushButton* button(const QString& title, const QString& name);

// A hairline across the card between its sections, 2 points clear above and below.
QWidget* divider();

// A switch over a binding, refreshed with the view; its check box is named after it with "Box".
ReadableToggle* toggle(const QString& title, const QString& name, EditorBinding<bool> binding,
                       const Refreshes& refreshes);

// The "Reapply Dock appearance at login" switch: shows the login state and turns it on or off through the editor,
// kept from a second change while an action runs (it would race the first for the login record).
ReadableToggle* reapplyAtLogin(Varnokit* editor, QWidget* view, const Refreshes& refreshes);

} // namespace PanelPieces
