#pragma once

#include <QList>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QtGui/qrgb.h>

// One process of the test program dock-vantrel-test-windows: its windows are mapped and painted one flat colour
// each until the object goes away.
class TestWindows
{
public:
    struct Window
    {
        QString title;
        QRgb colour = 0;
        QRect frame;
    };

    explicit TestWindows(const QList<Window>& windows);
    ~TestWindows();
    TestWindows(const TestWindows&) = delete;
    TestWindows& operator=(const TestWindows&) = delete;

    // Whether every window was mapped; the X window ids are in the order of the windows given.
    bool isReady() const { return m_ids.size() == m_windows.size(); }
    qint32 processIdentifier() const { return static_cast<qint32>(m_process.processId()); }
    const QList<quint32>& ids() const { return m_ids; }
    // Unmaps (minimizes) or maps the window at that position again, and waits until the server has done it.
    bool setMapped(int index, bool mapped);
    // Paints the window at that position another flat colour, and waits until the server has done it.
    bool paint(int index, QRgb colour);

    // Presses or releases a button (1 to 5) of the X server's pointer where it is, through XTEST, and waits until the
    // server has done it.
    bool pressButton(int button);
    bool releaseButton(int button);

    // Sets the root window's properties as a window manager would: the windows at these positions are its client
    // list and stacking order (bottom first), the last of them active.
    bool manage(const QList<int>& indexes);

private:
    bool command(const QByteArray& line);

    QList<Window> m_windows;
    QList<quint32> m_ids;
    QProcess m_process;
};
