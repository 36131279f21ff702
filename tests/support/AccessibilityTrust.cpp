/*
 * Builds a property list with the single key "trusted" and stores it at the trust path inside a
 * test root; write takes its content from bytes, so both use one layout.
 */
#include "AccessibilityTrust.h"

#include "TestRoot.h"
#include "platform/Accessibility.h"
#include "platform/PropertyList.h"

#include <QVariantMap>

namespace AccessibilityTrust {

QByteArray bytes(const QVariant& value)
{
    return PropertyList::toXml(QVariantMap{{QStringLiteral("trusted"), value}}).value();
}

void write(const TestRoot& root, bool trusted)
{
    root.writeFile(Accessibility::trustPath(), bytes(trusted));
}

} // namespace AccessibilityTrust
