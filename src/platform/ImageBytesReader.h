#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

// A QImageReader over image bytes in memory with the decoder's allocation limit set. Given a format, it decodes the
// bytes as that format only.
class ImageBytesReader
{
public:
    ImageBytesReader(const QByteArray& bytes, const QByteArray& format, int allocationLimitMegabytes);
    ImageBytesReader(const ImageBytesReader&) = delete;
    ImageBytesReader& operator=(const ImageBytesReader&) = delete;

    QImageReader& reader() { return m_reader; }
    // Whether the bytes could be opened and a decoder takes them.
    bool canRead();

private:
    QBuffer m_buffer;
    QImageReader m_reader;
    bool m_open = false;
};
