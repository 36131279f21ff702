#pragma once

class QWidget;

// Checks that a laid-out view shows everything whole; each reports the first fault as the running test's failure.
namespace LayoutChecks {

// Every visible text whole (wrapped labels as tall as their lines need, one-line labels and buttons as wide), and
// every divider across most of the view: one squeezed to nothing draws no line.
void verifyTextsWhole(const QWidget& view);

// Every visible widget at least as wide as its minimum size hint and as tall as its width needs (buttons and
// labels as tall as their size hint); with insideView, each also lies inside the view.
void verifyWidgetsWhole(const QWidget& view, bool insideView = false);

} // namespace LayoutChecks
