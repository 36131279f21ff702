// The store's read of the last applied look, which checks the look and so decodes its images (Qt Gui); the rest of
// the store is in DockStartupStore.cpp.
#include "DockStartupStore.h"
#include "platform/AtomicFile.h"

std::optional<DockStyle> DockStartupStore::readAppliedAppearance() const
{
    if (Result<QByteArray> bytes = AtomicFile::read(appliedAppearancePath(), recordLimit)) {
        if (const std::optional<DockStyle> style = DockStyle::decode(*bytes); style && style->valid())
            return style;
    }
    Result<std::optional<DockStartupRecord>> record = read();
    if (!record || !record->has_value())
        return std::nullopt;
    return (*record)->appearance;
}
