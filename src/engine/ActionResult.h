#pragma once

#include <QString>

// The engine's answer to the user: whether the operation succeeded and one sentence to show.
struct ActionResult
{
    bool success = false;
    QString message;

    bool operator==(const ActionResult&) const = default;
};
