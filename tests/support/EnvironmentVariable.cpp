/*
 * Sets a variable in the constructor and puts the earlier state back in the destructor.
 */
#include "EnvironmentVariable.h"

#include <QFile>

// The name is kept as a pointer and must outlive the object. Whether the variable was set is
// stored separately, because qgetenv gives an empty value for unset and empty alike.
EnvironmentVariable::EnvironmentVariable(const char* name, const QString& path)
    : m_name(name), m_previous(qgetenv(name)), m_hadPrevious(qEnvironmentVariableIsSet(name))
{
    qputenv(m_name, QFile::encodeName(path));
}

EnvironmentVariable::~EnvironmentVariable()
{
    if (m_hadPrevious)
        qputenv(m_name, m_previous);
    else
        qunsetenv(m_name);
}
