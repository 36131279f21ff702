#include "TimeLimits.h"

#include "model/AppSettings.h"

#include <algorithm>

namespace {

constexpr double longest = 3600;

} // namespace

double TimeLimits::helper()
{
    return std::min(AppSettings::get(AppSettings::Key::helperTimeLimit).toDouble(), longest);
}

double TimeLimits::tool()
{
    return std::min(AppSettings::get(AppSettings::Key::toolTimeLimit).toDouble(), longest);
}
