#pragma once

// Under callgrind a benchmark counts each case on its own: zero the counters before the timed runs, dump after.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define DV_CALLGRIND_ZERO() CALLGRIND_ZERO_STATS
#define DV_CALLGRIND_DUMP(name) CALLGRIND_DUMP_STATS_AT(name)
#else
#define DV_CALLGRIND_ZERO()
#define DV_CALLGRIND_DUMP(name)
#endif
