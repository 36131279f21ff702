#pragma once

#include <QIcon>
#include <QImage>
#include <QObject>
#include <QString>
#include <optional>

class QTimer;

// Makes the running application's icon follow the system's icon appearance: while the system asks for dark
// icons the icon is a dark one drawn from the bundle's mark, otherwise the bundle's own. A bundle that carries
// a compiled asset catalog ("Assets.car") handles this itself, and then nothing is done.
class DockVantrelIcon : public QObject
{
    Q_OBJECT

public:
    static DockVantrelIcon& shared();
    explicit DockVantrelIcon(QString bundlePath);

    // Main thread. Starts the 2-second watch; later calls do nothing.
    void start();
    bool isWatching() const { return m_timer != nullptr; }
    bool usesDarkIcon() const { return m_usesDarkIcon; }
    // The application's icon now: the one set on the application, else the bundle's own.
    QIcon currentIcon() const;

    // 1024 × 1024: the mark on a rounded plate inset by 27/256 on each side; nothing when the mark is missing.
    static std::optional<QImage> makeDarkIcon(const QString& bundlePath);

Q_SIGNALS:
    void iconChanged();

private:
    void refresh();

    QString m_bundlePath;
    QTimer* m_timer = nullptr;
    bool m_usesDarkIcon = false;
    std::optional<std::optional<QImage>> m_darkIcon;
};
