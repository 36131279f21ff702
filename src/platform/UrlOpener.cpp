/*
 * Sends an address to the installed handler, or to Qt's desktop services while none is set.
 */
#include "UrlOpener.h"

#include <QDesktopServices>

namespace {

UrlOpener::Handler& handler()
{
    // Empty until setHandler() fills it.
    static UrlOpener::Handler installed;
    return installed;
}

} // namespace

bool UrlOpener::open(const QUrl& url)
{
    if (handler())
        return handler()(url);
    return QDesktopServices::openUrl(url);
}

void UrlOpener::setHandler(Handler replacement)
{
    handler() = std::move(replacement);
}
