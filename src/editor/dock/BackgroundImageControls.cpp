/*
 * Builds the controls for the dock's background picture and keeps them in step with the editor's
 * draft. Clicks and slider moves go to the Varnokit editor, and its stateChanged signal runs
 * refresh(), which sets the texts, visibility and thumbnail from the draft. The bytes of the
 * picture on show are remembered, so a change elsewhere in the state doesn't draw the thumbnail
 * again. The editor is held as a plain pointer and has to outlive these controls.
 */
#include "BackgroundImageControls.h"

#include "editor/frame/Varnokit.h"
#include "editor/kit/DashboardSlider.h"
#include "editor/kit/ElidedLabel.h"
#include "editor/state/DockBackgroundImage.h"
#include "preview/ArtworkImageCache.h"
#include "preview/ContinuousRoundedRect.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The picture is decoded this large at most for its thumbnail.
constexpr int thumbnailSource = 256;
constexpr qreal thumbnailRadius = 4;

// Draws a cross in a circle. The circle spans 1 to 13 and the 1.2 pen adds 0.6 on each side, so
// the outline ends at 0.4 and 13.6, inside the 14 wide pixmap.
QIcon removeIcon(const QColor& color, qreal ratio)
{
    const int side = 14;
    QPixmap pixmap(QSize(side, side) * ratio);
    // Set before the painter opens, so the coordinates below are logical: at ratio 2 the pixmap
    // has 28 × 28 pixels but is drawn on as 14 × 14.
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, 1.2, Qt::SolidLine, Qt::RoundCap));
    painter.drawEllipse(QRectF(1, 1, side - 2, side - 2));
    painter.drawLine(QPointF(4.8, 4.8), QPointF(9.2, 9.2));
    painter.drawLine(QPointF(9.2, 4.8), QPointF(4.8, 9.2));
    return QIcon(pixmap);
}

// The image must not be empty, since its width and height are divisors below; showThumbnail()
// turns null images away first.
QPixmap filledThumbnail(const QImage& image, qreal ratio)
{
    const QSize frame(BackgroundImageControls::thumbnailWidth, BackgroundImageControls::thumbnailHeight);
    QPixmap pixmap(frame * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF box(QPointF(0, 0), QSizeF(frame));
    painter.setClipPath(ContinuousRoundedRect::path(box, thumbnailRadius));
    // Stretched to fill and cropped around its centre.
    const qreal scale = std::max(box.width() / image.width(), box.height() / image.height());
    // A 100 × 100 image in the 38 × 26 frame gets scale max(0.38, 0.26) = 0.38 and is drawn 38 ×
    // 38 from y = (26 - 38) / 2 = -6, which cuts 6 off the top and the bottom.
    const QSizeF drawn(image.width() * scale, image.height() * scale);
    painter.drawImage(QRectF(QPointF((box.width() - drawn.width()) / 2, (box.height() - drawn.height()) / 2), drawn),
                      image);
    return pixmap;
}

} // namespace

// The widgets made without a parent get one when their layout joins this widget. m_opacity starts
// as null because the editor makes the slider further down.
BackgroundImageControls::BackgroundImageControls(Varnokit* editor, QWidget* parent)
    : QWidget(parent), m_editor(editor), m_choose(new QPushButton), m_picture(new QWidget), m_thumbnail(new QLabel),
      m_name(new ElidedLabel(Qt::ElideMiddle)), m_remove(new QToolButton),
      m_noImage(new QLabel(DockBackgroundImage::noImage)), m_opacity(nullptr)
{
    setObjectName(QStringLiteral("backgroundImageControls"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(6);
    auto* heading = new QLabel(DockBackgroundImage::heading);
    heading->setTextFormat(Qt::PlainText);
    header->addWidget(heading, 0, Qt::AlignVCenter);
    header->addStretch(1);
    header->addSpacing(4);
    m_choose->setObjectName(QStringLiteral("chooseBackgroundImage"));
    connect(m_choose, &QPushButton::clicked, this, [this] { m_editor->chooseArtwork(window()); });
    header->addWidget(m_choose, 0, Qt::AlignVCenter);
    column->addLayout(header);

    QFont caption = font();
    caption.setPointSizeF(caption.pointSizeF() * 0.85);
    m_picture->setObjectName(QStringLiteral("backgroundImagePicture"));
    m_picture->setFont(caption);
    m_picture->setForegroundRole(QPalette::PlaceholderText);
    auto* picture = new QHBoxLayout(m_picture);
    picture->setContentsMargins(0, 0, 0, 0);
    picture->setSpacing(8);
    m_thumbnail->setObjectName(QStringLiteral("backgroundImageThumbnail"));
    m_thumbnail->setFixedSize(thumbnailWidth, thumbnailHeight);
    m_thumbnail->setAccessibleName(QString());
    m_name->setObjectName(QStringLiteral("backgroundImageName"));
    m_name->setForegroundRole(QPalette::PlaceholderText);
    m_name->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_remove->setObjectName(QStringLiteral("removeBackgroundImage"));
    m_remove->setAutoRaise(true);
    m_remove->setAccessibleName(DockBackgroundImage::removeName);
    m_remove->setToolTip(DockBackgroundImage::removeHelp);
    m_remove->setIcon(removeIcon(palette().color(QPalette::PlaceholderText), devicePixelRatioF()));
    connect(m_remove, &QToolButton::clicked, this, [this] { m_editor->removeBackgroundImage(); });
    picture->addWidget(m_thumbnail, 0, Qt::AlignVCenter);
    picture->addWidget(m_name, 1, Qt::AlignVCenter);
    picture->addSpacing(4);
    picture->addWidget(m_remove, 0, Qt::AlignVCenter);
    column->addWidget(m_picture);
    m_noImage->setObjectName(QStringLiteral("noBackgroundImage"));
    m_noImage->setTextFormat(Qt::PlainText);
    m_noImage->setFont(caption);
    m_noImage->setForegroundRole(QPalette::PlaceholderText);
    column->addWidget(m_noImage);

    // The slider's value is read from the editor's state and written through editDraftDetails(),
    // so no second copy of the opacity is kept here.
    const EditorBinding<double> opacity{
        [this] { return DockBackgroundImage::imageOpacity(m_editor->state().dock.details); },
        [this](const double& value) {
            m_editor->editDraftDetails([value](DockThemeDetails& details) { details.imageOpacity = value; });
        }};
    m_opacity = editor->dashboardSlider(QStringLiteral("Image opacity"), opacity, 0, 100, 1, QStringLiteral("%"));
    m_opacity->setObjectName(QStringLiteral("imageOpacity"));
    column->addWidget(m_opacity);

    connect(editor, &Varnokit::stateChanged, this, &BackgroundImageControls::refresh);
    // The first refresh() has to wait until the slider exists, since it uses m_opacity. It also
    // fills in the texts and visibility that would otherwise be missing until the first
    // stateChanged.
    refresh();
}

void BackgroundImageControls::refresh()
{
    const DockThemeDetails& details = m_editor->state().dock.details;
    const bool hasArtwork = details.artwork.has_value();
    m_choose->setText(DockBackgroundImage::chooseTitle(hasArtwork));
    m_choose->setAccessibleName(DockBackgroundImage::chooseName(hasArtwork));
    // The optional is read only when it holds artwork. Artwork that doesn't decode hides the
    // picture row and shows the "no image" label, yet still counts as present for the choose
    // button's texts and the opacity slider.
    const bool decodes = hasArtwork && showThumbnail(*details.artwork);
    m_picture->setVisible(decodes);
    m_noImage->setVisible(!decodes);
    if (decodes) {
        const QString name = DockBackgroundImage::pictureName(details);
        m_name->setText(name);
        m_name->setToolTip(name);
    } else {
        // The bytes are forgotten together with the pixmap. Otherwise, if the same picture came
        // back, showThumbnail() would return early and leave the thumbnail blank.
        m_shownBytes.clear();
        m_thumbnail->clear();
    }
    m_opacity->setEnabled(hasArtwork);
}

bool BackgroundImageControls::showThumbnail(const QByteArray& bytes)
{
    // A null QByteArray equals an empty one, so without the null check empty artwork would pass as
    // already shown.
    if (!m_shownBytes.isNull() && bytes == m_shownBytes)
        return true;
    const std::optional<QImage> image = ArtworkImageCache::shared().image(bytes, thumbnailSource);
    if (!image || image->isNull())
        return false;
    // Stored only after a successful decode, so bytes that failed are never taken for the picture
    // on show.
    m_shownBytes = bytes;
    m_thumbnail->setPixmap(filledThumbnail(*image, devicePixelRatioF()));
    return true;
}
