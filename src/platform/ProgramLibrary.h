#pragma once

#include "Result.h"

// The part of the program that needs Qt Gui: the shared library "libdock-vantrel-app.so" beside the one holding
// this code, opened the first time one of its entries is asked for and kept open for the rest of the process. Only
// what needs it opens it (the application's modes, the login agent's reapply), so a login agent that only polls maps
// no Qt Gui, Widgets or what they load. Thread-safe.
class ProgramLibrary
{
public:
    static constexpr const char* fileName = "libdock-vantrel-app.so";

    // The entry of the library named name, an extern "C" function for the caller to cast to its type; fails with the
    // loader's message when the library cannot be opened or lacks the entry.
    static Result<void*> entry(const char* name);
    // Writes why an entry could not be had to standard error: "Dock Vantrel could not load <fileName>: <why>".
    static void report(const FileError& error);

    // The library's path: fileName in the folder of the library holding this code.
    static QString path();
};
