#pragma once

#include <functional>
#include <limits>
#include <string_view>

// The temporary files that writers stopped before their rename left in a folder. Plain C++ without Qt, so that the
// privileged icon writer uses it too.
class StaleTemporaryFiles
{
public:
    // For a caller that holds the lock every writer of the folder takes: no file it finds belongs to a running one.
    static constexpr long anyAge = std::numeric_limits<long>::min();

    // Removes the regular files in the folder (a descriptor, left open) whose names isTemporary takes and that have
    // not changed for more than ageSeconds: a running writer finishes in well under that.
    static void remove(int folder, const std::function<bool(std::string_view name)>& isTemporary, long ageSeconds);
};
