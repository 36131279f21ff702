#include "PaintingThread.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMutex>
#include <QThread>
#include <QThreadPool>
#include <QWaitCondition>
#include <exception>

namespace {

constexpr int idleMilliseconds = 1000;

struct Worker
{
    QMutex callers; // one drawing at a time
    QMutex mutex;   // guards the rest
    QWaitCondition wake;
    QWaitCondition finished;
    const std::function<void()>* job = nullptr;
    std::exception_ptr error;
    bool running = false;
    bool stopping = false;
    bool registered = false;
};

Worker& worker()
{
    static Worker instance;
    return instance;
}

void serve()
{
    Worker& w = worker();
    QMutexLocker lock(&w.mutex);
    for (;;) {
        while (!w.job && !w.stopping) {
            if (!w.wake.wait(&w.mutex, QDeadlineTimer(idleMilliseconds)) && !w.job)
                break;
        }
        if (!w.job) {
            w.running = false;
            w.finished.wakeAll();
            return;
        }
        const std::function<void()>* job = w.job;
        lock.unlock();
        std::exception_ptr error;
        try {
            (*job)();
        } catch (...) {
            error = std::current_exception();
        }
        lock.relock();
        w.error = error;
        w.job = nullptr;
        w.finished.wakeAll();
    }
}

// The global pool waits for its threads when the application ends: the kept one leaves first.
void stop()
{
    Worker& w = worker();
    QMutexLocker caller(&w.callers);
    QMutexLocker lock(&w.mutex);
    w.stopping = true;
    w.wake.wakeAll();
    while (w.running)
        w.finished.wait(&w.mutex);
    w.stopping = false;
    w.registered = false;
}

} // namespace

void PaintingThread::run(const std::function<void()>& draw)
{
    QThreadPool* pool = QThreadPool::globalInstance();
    // A pool of one thread would have nothing left for other work while paints follow each other.
    if (!QCoreApplication::instance() || !pool || pool->maxThreadCount() < 2 ||
        pool->contains(QThread::currentThread())) {
        draw();
        return;
    }
    Worker& w = worker();
    QMutexLocker caller(&w.callers);
    QMutexLocker lock(&w.mutex);
    if (!w.running) {
        if (!w.registered) {
            qAddPostRoutine(stop);
            w.registered = true;
        }
        // With every pool thread busy the caller draws itself rather than wait for one.
        if (!pool->tryStart(serve)) {
            lock.unlock();
            draw();
            return;
        }
        w.running = true;
    }
    w.job = &draw;
    w.wake.wakeOne();
    while (w.job)
        w.finished.wait(&w.mutex);
    if (const std::exception_ptr error = std::exchange(w.error, nullptr))
        std::rethrow_exception(error);
}
