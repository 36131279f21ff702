#pragma once

// The outcome of an Accessibility request, with the Accessibility interface's codes.
enum class AXError
{
    success = 0,
    failure = -25200,
    illegalArgument = -25201,
    invalidUIElement = -25202,
    cannotComplete = -25204,
    attributeUnsupported = -25205,
    apiDisabled = -25211,
    noValue = -25212,
    actionUnsupported = -25206,
};
