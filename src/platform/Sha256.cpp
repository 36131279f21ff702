/*
 * Hashes the bytes with Qt and returns the digest as text.
 */
#include "Sha256.h"

#include <QCryptographicHash>

QString Sha256::hex(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}
