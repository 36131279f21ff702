#pragma once

#include <QImage>
#include <QObject>

// The picture slot of one window card, filled by the capture. Setting a value equal to the current one
// notifies nobody.
class DockWindowThumbnail : public QObject
{
    Q_OBJECT

public:
    explicit DockWindowThumbnail(QObject* parent = nullptr) : QObject(parent) {}

    const QImage& image() const { return m_image; }
    bool unavailable() const { return m_unavailable; }
    void setImage(const QImage& image);
    void setUnavailable(bool unavailable);

Q_SIGNALS:
    void changed();

private:
    QImage m_image;
    bool m_unavailable = false;
};
