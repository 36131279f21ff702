/*
 * Reads the helper's runs back from its log and swaps its python3 for a shell script, both at
 * paths resolved by MacRoot.
 */
#include "AppearanceHelper.h"

#include "Scripts.h"
#include "platform/MacRoot.h"

#include <QJsonArray>
#include <QJsonDocument>

QList<QStringList> AppearanceHelper::runs()
{
    QList<QStringList> runs;
    const QString log = readText(MacRoot::path(QStringLiteral("/private/var/stand-in/appearance-helper.log")));
    for (const QString& line : log.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // Each log line is one JSON array; a line that does not parse yields an empty list, not an
        // error.
        QStringList arguments;
        for (const QJsonValue& value : QJsonDocument::fromJson(line.toUtf8()).array())
            arguments.append(value.toString());
        if (!arguments.contains(QStringLiteral("--probe")))
            runs.append(arguments);
    }
    return runs;
}

void AppearanceHelper::replace(const QString& body)
{
    // For a probe, exec replaces the shell, so the body after the case is never reached.
    writeScript(MacRoot::path(QStringLiteral("/usr/bin/python3")),
                QStringLiteral("case \"$2\" in --probe) exec python3 \"$@\";; esac\n%1\n").arg(body));
}
