#pragma once

#include <QByteArray>
#include <QString>

// An environment variable set to a path while the object exists; afterwards it is as it was before, unset when it
// was unset.
class EnvironmentVariable
{
public:
    EnvironmentVariable(const char* name, const QString& path);
    ~EnvironmentVariable();
    EnvironmentVariable(const EnvironmentVariable&) = delete;
    EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

private:
    const char* m_name;
    QByteArray m_previous;
    bool m_hadPrevious = false;
};
