#pragma once

#include <QObject>
#include <QString>

// Notifications inside this process, named by a string and carrying nothing else. Main thread only.
class NotificationCenter : public QObject
{
    Q_OBJECT

public:
    static NotificationCenter& defaultCenter();

    // Delivers the name to every observer connected now, before returning.
    void post(const QString& name);

Q_SIGNALS:
    void posted(const QString& name);
};
