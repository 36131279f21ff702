/*
 * Points a QImageReader at a buffer member, declared first so that it outlives the reader.
 */
#include "ImageBytesReader.h"

ImageBytesReader::ImageBytesReader(const QByteArray& bytes, const QByteArray& format, int allocationLimitMegabytes)
    : m_reader(&m_buffer, format)
{
    // QBuffer takes new data only while closed.
    m_buffer.setData(bytes);
    m_open = m_buffer.open(QIODevice::ReadOnly);
    if (!format.isEmpty())
        m_reader.setAutoDetectImageFormat(false);
    m_reader.setAllocationLimit(allocationLimitMegabytes);
}

bool ImageBytesReader::canRead()
{
    return m_open && m_reader.canRead();
}
