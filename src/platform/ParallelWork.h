#pragma once

#include <QtGlobal>
#include <functional>

// Independent pieces of work shared between the global thread pool and the calling thread.
class ParallelWork
{
public:
    // Calls work(i) once for each i in 0...count - 1, several at once, and returns when all are done. Pool threads
    // join only when one is free at once, so a busy pool (or a caller that is itself a pool thread) never holds
    // the work up: the calling thread works through whatever they leave.
    static void forEach(qsizetype count, const std::function<void(qsizetype)>& work);
};
