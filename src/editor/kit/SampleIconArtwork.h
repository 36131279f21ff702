#pragma once

#include "model/IconTheme.h"
#include "preview/DockIconRenderer.h"

#include <QImage>
#include <QString>
#include <QWidget>
#include <optional>

// One app icon as the Dock would draw it with a colour effect and an icon shape. The plain icon shows until a
// rendering (off the main thread) is ready; a sample with no shape and no effect renders nothing.
class SampleIconArtwork : public QWidget
{
    Q_OBJECT

public:
    struct Source
    {
        std::optional<QImage> image;
        QString name;
        // Identifies the source in the render key.
        QString id;
    };

    // What the rendering depends on; a change restarts it, an equal key does not. The theme is kept as its
    // fields, so a theme that cannot be saved (an empty name) still tells one edit from the next.
    struct Request
    {
        int shape = 0;
        std::optional<IconTheme> effect;
        std::optional<QString> sourceID;
        bool darkIcons = false;

        bool operator==(const Request&) const = default;
    };

    explicit SampleIconArtwork(QWidget* parent = nullptr);
    SampleIconArtwork(int shape, const std::optional<IconTheme>& effect, const std::optional<Source>& source,
                      QWidget* parent = nullptr);

    // The default sample icon: Photos among the sample media, computed once.
    static const std::optional<QImage>& original();

    void setShape(int shape);
    void setEffect(const std::optional<IconTheme>& effect);
    void setSource(const std::optional<Source>& source);
    void setDarkIcons(bool dark);

    Request request() const;
    // The source's image when a source is given (which may be empty), else the default icon.
    std::optional<QImage> icon() const;
    // The last rendering; none while the plain icon shows.
    const std::optional<QImage>& image() const { return m_image; }
    // How many renderings were started, for tests that count work.
    int renderRuns() const { return m_renderRuns; }

    QSize sizeHint() const override { return {35, 35}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void keyChanged();
    void startRendering();

    int m_shape = 0;
    std::optional<IconTheme> m_effect;
    std::optional<Source> m_source;
    bool m_darkIcons = false;
    std::optional<Request> m_started;
    std::optional<QImage> m_image;
    int m_renderRuns = 0;
    DockIconRenderer m_renderer;
};
