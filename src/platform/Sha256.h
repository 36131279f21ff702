#pragma once

#include <QByteArray>
#include <QString>

namespace Sha256 {

// 64 lower-case hexadecimal digits of the digest.
QString hex(const QByteArray& bytes);

} // namespace Sha256
