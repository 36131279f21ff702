#pragma once

#include "platform/Result.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <atomic>
#include <functional>
#include <memory>

// Reads a chosen background image file into artwork bytes (DockThemeDetails::readArtwork) on a pool thread, so
// that a large or slow file never blocks the page that chose it. One request is current: a newer read or
// cancel() drops the one in flight, whose outcome is never delivered. Outcomes arrive on the owner's thread.
class BackgroundArtworkReader : public QObject
{
    Q_OBJECT

public:
    static constexpr int maximumPixelSize = 1100;

    // The reading step; replaceable so that tests can hold a read in place. Runs on a pool thread.
    using Reader = std::function<Result<QByteArray>(const QString& path)>;

    explicit BackgroundArtworkReader(QObject* parent = nullptr);
    // Drops the request in flight and waits for the pool thread to let go of it.
    ~BackgroundArtworkReader() override;

    void read(const QString& path);
    void cancel();
    bool isReading() const { return m_current != nullptr; }

    void setReader(Reader reader) { m_reader = std::move(reader); }

Q_SIGNALS:
    void artworkRead(const QString& path, const QByteArray& bytes);
    void readFailed(const QString& path, const FileError& error);

private:
    struct Request
    {
        std::atomic<bool> cancelled{false};
    };

    QThreadPool m_pool;
    std::shared_ptr<Request> m_current;
    Reader m_reader;
};
