#include "EditorSettings.h"

#include "platform/PropertyList.h"
#include "platform/UserDefaults.h"

#include <cmath>

Glass EditorSettings::glass() const
{
    return Glasses::fromRawValue(UserDefaults::standard().string(glassKey).value_or(QString())).value_or(Glass::system);
}

QString EditorSettings::lastIndividualDockIcon() const
{
    return UserDefaults::standard().string(lastIndividualDockIconKey).value_or(QString());
}

bool EditorSettings::flag(const QString& key, bool fallback)
{
    return UserDefaults::standard().boolean(key, fallback);
}

double EditorSettings::number(const QString& key, double fallback)
{
    const QVariant stored = UserDefaults::standard().object(key);
    if (stored.typeId() == QMetaType::Bool)
        return fallback;
    const std::optional<double> value = PropertyList::number(stored);
    return value && std::isfinite(*value) ? *value : fallback;
}

void EditorSettings::write(const QString& key, const QVariant& value)
{
    UserDefaults::standard().set(key, value);
}
