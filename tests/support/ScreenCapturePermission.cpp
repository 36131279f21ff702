/*
 * Stores the answer as a property list with one boolean, granted; a later call replaces the
 * earlier answer.
 */
#include "ScreenCapturePermission.h"

#include "TestRoot.h"
#include "platform/PropertyList.h"
#include "platform/ScreenCaptureAccess.h"

#include <QVariantMap>

namespace ScreenCapturePermission {

void write(const TestRoot& root, bool granted)
{
    root.writeFile(ScreenCaptureAccess::path(),
                   PropertyList::toXml(QVariantMap{{QStringLiteral("granted"), granted}}).value());
}

} // namespace ScreenCapturePermission
