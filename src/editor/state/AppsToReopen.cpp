/*
 * Narrows the running apps to those to reopen, sorts them by name, and can split Finder off the
 * result. select returns a new list, while takeFinder changes the one it is given.
 */
#include "AppsToReopen.h"

#include "platform/Workspace.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>

namespace {

const QString widgetPrefix = QStringLiteral("local.varnokit.widget.");

} // namespace

QList<AppsToReopen::Application> AppsToReopen::select(const QList<Application>& running, qint64 ownPid)
{
    QList<Application> apps;
    for (const Application& app : running) {
        if (app.activationPolicy != RunningApplications::ActivationPolicy::regular || Workspace::hasTerminated(app) ||
            app.processIdentifier == ownPid || !app.bundlePath || app.bundlePath->isEmpty())
            continue;
        if (app.bundleIdentifier && app.bundleIdentifier->startsWith(widgetPrefix))
            continue;
        apps.append(app);
    }
    // The C locale collates by code points only, with no numbers and no case folding: take English there.
    const QLocale locale = QLocale().language() == QLocale::C ? QLocale(QLocale::English) : QLocale();
    QCollator collator{locale};
    // Numeric order puts "App 2" before "App 10". With case ignored, "mail" and "Mail" compare
    // equal, and the stable sort leaves them in their incoming order.
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(apps.begin(), apps.end(), [&collator](const Application& a, const Application& b) {
        return collator.compare(a.localizedName.value_or(QString()), b.localizedName.value_or(QString())) < 0;
    });
    return apps;
}

bool AppsToReopen::takeFinder(QList<Application>& apps)
{
    // removeIf may take out more than one entry, so the sizes are compared: 5 before and 4 after
    // gives true.
    const qsizetype before = apps.size();
    apps.removeIf([](const Application& app) {
        return app.bundleIdentifier && app.bundleIdentifier->toLower() == QStringLiteral("com.apple.finder");
    });
    return apps.size() != before;
}
