#pragma once

#include "DockPreviewWindow.h"
#include "platform/FileError.h"

#include <QList>
#include <QObject>
#include <atomic>
#include <memory>

// Lists one app's previewable windows for a hover: asks for the shareable windows on the main thread, then reads
// the window server's stacking order and runs the window catalog on the thread pool, and answers on the main
// thread. A cancelled listing answers nothing; the catalog gives up at its next step.
class DockWindowListing : public QObject
{
    Q_OBJECT

public:
    explicit DockWindowListing(qint32 processIdentifier, QObject* parent = nullptr);
    ~DockWindowListing() override;

    void start();
    void cancel();
    bool isCancelled() const { return m_cancelled->load(); }

Q_SIGNALS:
    // The catalog's list, possibly empty (the app has no window to preview).
    void listed(const QList<DockPreviewWindow>& windows);
    // The shareable windows could not be had.
    void failed(const FileError& error);

private:
    qint32 m_processIdentifier;
    std::shared_ptr<std::atomic_bool> m_cancelled;
};
