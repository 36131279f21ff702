#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

// The administrator's approval: runs one program as the administrator once the user approves, with an argument
// vector (never a shell line) and bytes for its standard input. A call blocks until the prompt is answered and
// the program has finished; every call asks again.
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

    // pkexec; when DOCK_VANTREL_APPROVAL names a program, that one runs in pkexec's place with the same arguments.
    static std::unique_ptr<AdministratorApproval> standard();
    static QByteArray launcherVariable() { return QByteArrayLiteral("DOCK_VANTREL_APPROVAL"); }
};
