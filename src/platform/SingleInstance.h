#pragma once

#include <QObject>
#include <QString>

class LocalSocketListener;
class QLocalSocket;

// One running instance of the application per user and stand-in Mac, as the Mac's launch services keep it. The
// first instance listens on a local socket of its own; a later launch connects to it, asks it to reopen and ends.
// The socket is <hash of the root>.socket in the user's runtime folder's "dock-vantrel-instances", else in
// <temporary folder of the machine>/.dock-vantrel-instances-<uid>, so each root has its own instance. A socket left
// by an instance that was killed is removed by the next one. A connection is dropped when it has not sent its line
// within a second, and only a few are kept at a time.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    enum class Claim
    {
        // This process listens now and gets reopenRequested() for every later launch.
        first,
        // Another instance runs and was asked to reopen: this process should end.
        handedOver,
        // The folder or the socket cannot be made: this process runs without the rule.
        unavailable,
    };

    explicit SingleInstance(QObject* parent = nullptr);
    ~SingleInstance() override;

    static QString folder();
    // Depends on the canonical path of the stand-in Mac's root.
    static QString socketPath();

    Claim claim();

Q_SIGNALS:
    void reopenRequested();

private:
    void accept(QLocalSocket* socket);

    LocalSocketListener* m_server = nullptr;
    int m_connections = 0;
};
