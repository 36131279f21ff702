#include "ParallelWork.h"

#include <QSemaphore>
#include <QThreadPool>
#include <algorithm>
#include <atomic>

void ParallelWork::forEach(qsizetype count, const std::function<void(qsizetype)>& work)
{
    std::atomic<qsizetype> next{0};
    const auto drain = [&] {
        for (qsizetype i = next++; i < count; i = next++)
            work(i);
    };
    QThreadPool* pool = QThreadPool::globalInstance();
    QSemaphore finished;
    int helpers = 0;
    const int wanted = int(std::min<qsizetype>(count, pool->maxThreadCount())) - 1;
    for (; helpers < wanted; ++helpers) {
        if (!pool->tryStart([&] {
                drain();
                finished.release();
            }))
            break;
    }
    drain();
    finished.acquire(helpers);
}
