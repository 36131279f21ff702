#pragma once

#include <QUrl>
#include <functional>

// Hands an address to the system's default handler for it (the browser, the mail program). Only opens; never
// downloads or runs anything. Tests put their own handler in place of the system's.
class UrlOpener
{
public:
    using Handler = std::function<bool(const QUrl&)>;

    // True when the handler took the address.
    static bool open(const QUrl& url);
    // An empty handler restores the system's.
    static void setHandler(Handler handler);
};
