#pragma once

#include <QString>

// A failure as the user sees it: a code callers can tell apart and a sentence to show.
struct FileError
{
    enum class Code
    {
        ReadTooLarge,
        ReadCorruptFile,
        WriteUnknown,
        WriteOutOfSpace,
        ReadNoSuchFile,
        NoPermission,
        System, // a file-system or decoder failure passed on with its own description
    };

    Code code = Code::System;
    QString detail;
    // A sentence of the caller's own that names what failed and why; shown instead of the code's standard one.
    QString description = {};

    static FileError readTooLarge() { return {Code::ReadTooLarge, {}}; }
    static FileError readCorruptFile() { return {Code::ReadCorruptFile, {}}; }
    static FileError writeUnknown() { return {Code::WriteUnknown, {}}; }
    static FileError writeOutOfSpace() { return {Code::WriteOutOfSpace, {}}; }
    static FileError system(QString description) { return {Code::System, std::move(description)}; }
    static FileError described(Code code, QString description) { return {code, {}, std::move(description)}; }
    // Maps errno of a failed call on path to the closest code, keeping the system's text as detail.
    static FileError fromErrno(int error, const QString& path);

    QString localizedDescription() const;
    bool operator==(const FileError& other) const { return code == other.code; }
};
