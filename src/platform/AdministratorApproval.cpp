#include "AdministratorApproval.h"

AdministratorApproval::Outcome AdministratorApproval::runShellCommandLine(const QString& commandLine)
{
    return run(shellPath(), {QStringLiteral("-c"), commandLine}, {});
}

QString AdministratorApproval::shellQuoted(const QString& text)
{
    QString quoted = text;
    // Closes the quote, adds an escaped one and reopens: it's becomes 'it'\''s'. Empty text still
    // gives a word, ''.
    quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}
