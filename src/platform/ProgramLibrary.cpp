#include "ProgramLibrary.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <dlfcn.h>

namespace {

QString loaderMessage()
{
    const char* message = ::dlerror();
    return message ? QString::fromLocal8Bit(message) : QString();
}

} // namespace

QString ProgramLibrary::path()
{
    Dl_info info = {};
    if (::dladdr(reinterpret_cast<const void*>(&ProgramLibrary::path), &info) == 0 || !info.dli_fname)
        return QString::fromLatin1(fileName);
    return QFileInfo(QFile::decodeName(info.dli_fname)).absolutePath() + QLatin1Char('/') +
           QString::fromLatin1(fileName);
}

Result<void*> ProgramLibrary::entry(const char* name)
{
    // Never closed: whatever the library made (the application, its images, Qt's plug-ins) may live to the end.
    static const Result<void*> library = []() -> Result<void*> {
        if (void* opened = ::dlopen(QFile::encodeName(path()).constData(), RTLD_LAZY | RTLD_LOCAL))
            return opened;
        return FileError::system(loaderMessage());
    }();
    if (!library)
        return library.error();
    ::dlerror();
    if (void* found = ::dlsym(*library, name))
        return found;
    return FileError::system(loaderMessage());
}

void ProgramLibrary::report(const FileError& error)
{
    std::fprintf(stderr, "Dock Vantrel could not load %s: %s\n", fileName,
                 error.localizedDescription().toLocal8Bit().constData());
}
