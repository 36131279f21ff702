/*
 * Lets the user pick an image and puts it into the draft Dock details as background artwork. The
 * chosen path goes to a reader that is created on first use and kept for later choices. Its
 * signals bring back either the bytes, which are edited into the draft, or a failure, which goes
 * to the status line.
 */
#include "Varnokit.h"
#include "editor/state/DockBackgroundImage.h"
#include "preview/BackgroundArtworkReader.h"

#include <QFileDialog>
#include <QImageReader>
#include <QStringList>

namespace {

// Every image file this Mac reads, as one filter of the open panel.
QString imageFilter()
{
    QStringList patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns.append(QStringLiteral("*.") + QString::fromLatin1(format));
    // An extra is added only if Qt has not reported it already, so "jpg" appears once in "Images
    // (*.png *.jpg ...)".
    for (const char* extra : {"heic", "heif", "jpg", "jpeg", "tif", "tiff"}) {
        const QString pattern = QStringLiteral("*.") + QLatin1String(extra);
        if (!patterns.contains(pattern))
            patterns.append(pattern);
    }
    return QStringLiteral("Images (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

} // namespace

void Varnokit::chooseArtwork(QWidget* parent)
{
    const QString path =
        m_artworkChooser ? m_artworkChooser(parent) : QFileDialog::getOpenFileName(parent, {}, {}, imageFilter());
    if (path.isEmpty())
        return;
    // The signals are connected only when the reader is created; connecting on each choice would
    // handle one result several times.
    if (!m_artworkReader) {
        m_artworkReader = new BackgroundArtworkReader(this);
        connect(m_artworkReader, &BackgroundArtworkReader::artworkRead, this,
                [this](const QString& chosen, const QByteArray& bytes) {
                    editDraftDetails(
                        [&](DockThemeDetails& details) { DockBackgroundImage::take(details, bytes, chosen); });
                });
        connect(m_artworkReader, &BackgroundArtworkReader::readFailed, this,
                [this] { setStatus(DockBackgroundImage::readFailed, false); });
    }
    m_artworkReader->read(path);
}

bool Varnokit::readingArtwork() const
{
    return m_artworkReader && m_artworkReader->isReading();
}

void Varnokit::removeBackgroundImage()
{
    // The read is dropped along with the image, since bytes arriving later would be written into
    // the draft again.
    dropArtworkRead();
    editDraftDetails([](DockThemeDetails& details) { DockBackgroundImage::remove(details); });
}

void Varnokit::dropArtworkRead()
{
    if (m_artworkReader)
        m_artworkReader->cancel();
}
