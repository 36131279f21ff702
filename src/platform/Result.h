/*
 * Holds either an operation's value or its FileError; the converting constructors let a function
 * return either one directly. Test ok() first: value() throws std::bad_variant_access on a
 * failure.
 */
#pragma once

#include "FileError.h"

#include <optional>
#include <utility>
#include <variant>

// The value of an operation that can fail with a FileError.
template <class T> class Result
{
public:
    Result(T value) : m_state(std::move(value)) {}
    Result(FileError error) : m_state(std::move(error)) {}

    bool ok() const { return std::holds_alternative<T>(m_state); }
    explicit operator bool() const { return ok(); }
    const T& value() const& { return std::get<T>(m_state); }
    // Moves the value out of an expiring Result; m_state still holds the T alternative afterwards.
    T&& value() && { return std::get<T>(std::move(m_state)); }
    const T& operator*() const& { return value(); }
    const T* operator->() const { return &value(); }
    const FileError& error() const { return std::get<FileError>(m_state); }

private:
    std::variant<T, FileError> m_state;
};

template <> class Result<void>
{
public:
    Result() = default;
    Result(FileError error) : m_error(std::move(error)) {}

    bool ok() const { return !m_error.has_value(); }
    explicit operator bool() const { return ok(); }
    // Only valid after a failure, since it dereferences the optional unchecked.
    const FileError& error() const { return *m_error; }

private:
    std::optional<FileError> m_error;
};
