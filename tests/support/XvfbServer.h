#pragma once

#include "EnvironmentVariable.h"

#include <QList>
#include <QProcess>
#include <QString>
#include <memory>

// A private X server for one test: Xvfb on a display it picks itself (-displayfd), with DISPLAY naming it until
// the object goes away. Works headless, whatever Qt's platform is.
class XvfbServer
{
public:
    XvfbServer();
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // False when Xvfb is missing or did not start; error() says why.
    bool isRunning() const { return m_pid > 0 && !m_display.isEmpty(); }
    QString error() const { return m_error; }
    QString display() const { return m_display; }
    qint64 processIdentifier() const { return m_pid; }

    static constexpr int width = 1280;
    static constexpr int height = 800;

private:
    qint64 m_pid = 0;
    QString m_display;
    QString m_error;
    std::unique_ptr<EnvironmentVariable> m_variable;
};
