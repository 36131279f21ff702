#pragma once

#include <QColor>
#include <QList>
#include <QRectF>
#include <optional>

class QImage;
class QWidget;

// Checks that a laid-out view shows everything whole; each reports the first fault as the running test's failure.
namespace LayoutChecks {

// Every visible text whole (wrapped labels as tall as their lines need, one-line labels and buttons as wide, but
// for labels that shorten their text with "…"), and
// every divider across most of the view: one squeezed to nothing draws no line.
void verifyTextsWhole(const QWidget& view);

// Every visible widget at least as wide as its minimum size hint and as tall as its width needs (buttons and
// labels as tall as their size hint); with insideView, each also lies inside the view.
void verifyWidgetsWhole(const QWidget& view, bool insideView = false);

// For a painted picture, its parts in points: each lies inside the picture and has something drawn in it (more
// than one colour); with background, nothing is drawn outside the parts either.
void verifyPictureWhole(const QImage& picture, const QList<QRectF>& parts,
                        const std::optional<QColor>& background = std::nullopt);

} // namespace LayoutChecks
