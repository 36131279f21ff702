#pragma once

#include "platform/AdministratorApproval.h"

#include <QImage>
#include <QString>
#include <optional>

// The road for apps under /Applications that the user cannot write: the icon is made into a 256 x 256 PNG here,
// and the separate writer "dock-vantrel-icon-writer" puts it in place as the administrator, after the approval.
// The writer gets an argument vector ("set" or "remove", the root, the app's Mac path) and the PNG on its
// standard input; it repeats the path's tests itself and answers "ok" or "failed".
class AdministratorIconWriter
{
public:
    static constexpr int iconSide = 256;

    // DOCK_VANTREL_ICON_WRITER when set, else "dock-vantrel-icon-writer" beside the running executable.
    static QString writerPath();
    static QByteArray writerVariable() { return QByteArrayLiteral("DOCK_VANTREL_ICON_WRITER"); }

    // The image drawn centred into a transparent 256 x 256 bitmap, scaled to fit with its proportions kept;
    // nothing for an image of no size.
    static std::optional<QImage> preparedImage(const QImage& image);

    // True when the writer answered "ok" and the custom-icon file is now there exactly when an image was given.
    static bool write(const QString& macPath, const std::optional<QImage>& image);
    static bool write(const QString& macPath, const std::optional<QImage>& image, AdministratorApproval& approval);
};
