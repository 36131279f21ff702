#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

// The administrator's approval: runs one program as the administrator once the user approves, with an argument
// vector and bytes for its standard input, or one shell command line. A call blocks until the prompt is answered
// and the program has finished; every call asks again.
class AdministratorApproval
{
public:
    struct Outcome
    {
        bool approved = false; // false: declined, not authorised, or nothing could be started
        int exitStatus = -1;
        QByteArray output; // the program's standard output
    };

    virtual ~AdministratorApproval() = default;
    virtual Outcome run(const QString& program, const QStringList& arguments, const QByteArray& input) = 0;

    // Runs the line with "/bin/sh -c" under one prompt; its exit status is that of the line. Every outside value
    // in the line must have been passed through shellQuoted.
    Outcome runShellCommandLine(const QString& commandLine);
    static QString shellPath() { return QStringLiteral("/bin/sh"); }
    // The text as one single-quoted shell word, an embedded "'" written as '\''.
    static QString shellQuoted(const QString& text);

    // pkexec; when DOCK_VANTREL_APPROVAL names a program, that one runs in pkexec's place with the same arguments.
    static std::unique_ptr<AdministratorApproval> standard();
    static QByteArray launcherVariable() { return QByteArrayLiteral("DOCK_VANTREL_APPROVAL"); }
};
