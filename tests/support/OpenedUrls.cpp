/*
 * The handler holds its own reference to the shared list, not to the object.
 */
#include "OpenedUrls.h"

#include "platform/UrlOpener.h"

OpenedUrls::OpenedUrls()
{
    UrlOpener::setHandler([urls = m_urls](const QUrl& url) {
        urls->append(url);
        return true;
    });
}

OpenedUrls::~OpenedUrls()
{
    UrlOpener::setHandler({});
}
