#pragma once

#include "platform/StreamConfiguration.h"

#include <QSizeF>

// The stream of one window preview: the window's size scaled to at most maximumDimension on the longer side (never
// up), each side rounded down to an even number of at least 2; at most 8 frames a second, three waiting, no
// cursor, audio or child windows. A size that is not finite or not positive gets 2 × 2.
StreamConfiguration dockPreviewConfiguration(QSizeF size, double maximumDimension);
