/*
 * Pairs the state of a check with its update as one value. The private constructors behind the
 * named factories keep kind and update in step, so moving to another state means replacing the
 * whole object.
 */
#pragma once

#include "ReleaseUpdates.h"

#include <optional>

// The state of a release-list check; an available release carries the update found.
class UpdateNotice
{
public:
    enum class Kind
    {
        available,
        idle,
        checking,
        current,
        failed,
    };

    UpdateNotice() = default;
    static UpdateNotice available(ReleaseUpdates::Update update) { return UpdateNotice(std::move(update)); }
    static UpdateNotice idle() { return UpdateNotice(Kind::idle); }
    static UpdateNotice checking() { return UpdateNotice(Kind::checking); }
    static UpdateNotice current() { return UpdateNotice(Kind::current); }
    static UpdateNotice failed() { return UpdateNotice(Kind::failed); }

    Kind kind() const { return m_kind; }
    // Present exactly when the kind is available.
    const std::optional<ReleaseUpdates::Update>& update() const { return m_update; }

private:
    explicit UpdateNotice(Kind kind) : m_kind(kind) {}
    explicit UpdateNotice(ReleaseUpdates::Update update) : m_kind(Kind::available), m_update(std::move(update)) {}

    // A default-built notice is idle and has no update, which keeps the pairing.
    Kind m_kind = Kind::idle;
    std::optional<ReleaseUpdates::Update> m_update;
};
