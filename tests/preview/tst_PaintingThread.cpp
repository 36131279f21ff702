#include "preview/PaintingThread.h"

#include <QSemaphore>
#include <QTest>
#include <QThread>
#include <QThreadPool>
#include <stdexcept>

// Drawing handed to the kept pool thread runs there while the caller waits, on the same thread from one paint to
// the next; a pool thread, or a caller that finds no pool thread free, draws at once itself, and what the drawing
// throws reaches the caller.
class TestPaintingThread : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void drawsOnTheCallerWhenNoPoolThreadIsFree();
    void drawsOnOneKeptPoolThread();
    void poolThreadsDrawThemselves();
    void theCallerGetsWhatTheDrawingThrows();
};

void TestPaintingThread::drawsOnTheCallerWhenNoPoolThreadIsFree()
{
    QThreadPool* pool = QThreadPool::globalInstance();
    QSemaphore started;
    QSemaphore release;
    const int busy = pool->maxThreadCount();
    for (int i = 0; i < busy; ++i) {
        pool->start([&] {
            started.release();
            release.acquire();
        });
    }
    QVERIFY(started.tryAcquire(busy, 5000));
    QThread* drawer = nullptr;
    PaintingThread::run([&] { drawer = QThread::currentThread(); });
    release.release(busy);
    pool->waitForDone();
    QCOMPARE(drawer, QThread::currentThread());
}

void TestPaintingThread::drawsOnOneKeptPoolThread()
{
    QList<QThread*> threads;
    int finished = 0;
    for (int i = 0; i < 3; ++i) {
        PaintingThread::run([&] {
            threads.append(QThread::currentThread());
            QThread::msleep(20);
            ++finished;
        });
        QCOMPARE(finished, i + 1);
    }
    QVERIFY(threads.first() != QThread::currentThread());
    QVERIFY(QThreadPool::globalInstance()->contains(threads.first()));
    QCOMPARE(threads.count(threads.first()), 3);
}

void TestPaintingThread::poolThreadsDrawThemselves()
{
    QThread* caller = nullptr;
    QThread* drawer = nullptr;
    QSemaphore done;
    QThreadPool::globalInstance()->start([&] {
        caller = QThread::currentThread();
        PaintingThread::run([&] { drawer = QThread::currentThread(); });
        done.release();
    });
    QVERIFY(done.tryAcquire(1, 5000));
    QVERIFY(caller);
    QCOMPARE(drawer, caller);
}

void TestPaintingThread::theCallerGetsWhatTheDrawingThrows()
{
    QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                             PaintingThread::run([] { throw std::runtime_error("no room for the layer"); }));
    bool ran = false;
    PaintingThread::run([&] { ran = true; });
    QVERIFY(ran);
}

QTEST_GUILESS_MAIN(TestPaintingThread)
#include "tst_PaintingThread.moc"
