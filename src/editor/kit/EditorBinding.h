#pragma once

#include <functional>

// A two-way binding of a value someone else owns: reads go to get, writes to set, so the owner's own change
// handling runs for every write.
template <typename T> struct EditorBinding
{
    std::function<T()> get;
    std::function<void(const T&)> set;

    T operator()() const { return get ? get() : T(); }
    void write(const T& value) const
    {
        if (set)
            set(value);
    }
};
