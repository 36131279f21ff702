#pragma once

#include <QObject>
#include <QSet>
#include <QString>

class QLocalServer;

// Notifications between the processes of one user, named by a string and carrying nothing else. On the
// stand-in Mac every observing process listens on a local socket of its own in a folder of the user (mode 0700):
// "dock-vantrel-notifications-<hash of the root>" in the user's runtime folder, else
// <temporary folder>/.dock-vantrel-notifications-<uid>; posting connects to each socket there and writes the name
// as one line. A socket nobody answers on is removed. Posting never fails its caller.
class DistributedNotificationCenter : public QObject
{
    Q_OBJECT

public:
    explicit DistributedNotificationCenter(QObject* parent = nullptr);
    ~DistributedNotificationCenter() override;

    static QString folder();
    // Delivers the name to every process observing it now, before returning.
    static void post(const QString& name);

    // Starts listening (on first use) and delivers notified() for the name on this object's thread. False when
    // the folder or the socket cannot be made.
    bool observe(const QString& name);

Q_SIGNALS:
    void notified(const QString& name);

private:
    void accept();

    QLocalServer* m_server = nullptr;
    QSet<QString> m_names;
};
