#pragma once

#include <QList>
#include <QUrl>
#include <memory>

// While it exists, addresses handed to UrlOpener are taken (as opened) and kept here instead of reaching the
// system's handler, which is back once it goes away.
class OpenedUrls
{
public:
    OpenedUrls();
    ~OpenedUrls();
    OpenedUrls(const OpenedUrls&) = delete;
    OpenedUrls& operator=(const OpenedUrls&) = delete;

    // Oldest first.
    const QList<QUrl>& urls() const { return *m_urls; }

private:
    std::shared_ptr<QList<QUrl>> m_urls = std::make_shared<QList<QUrl>>();
};
