#pragma once

#include "AdministratorApproval.h"

// Runs "<launcher> <program> <arguments…>" as a child process with no shell in between. The launcher is pkexec,
// which shows the system's administrator prompt, or a stand-in that takes the same argument vector. pkexec's exit
// statuses 126 (the prompt was dismissed) and 127 (not authorised) mean a refusal.
class PkexecApproval : public AdministratorApproval
{
public:
    static constexpr int dismissedStatus = 126;
    static constexpr int notAuthorizedStatus = 127;

    explicit PkexecApproval(QString launcher) : m_launcher(std::move(launcher)) {}

    Outcome run(const QString& program, const QStringList& arguments, const QByteArray& input) override;

private:
    QString m_launcher;
};
