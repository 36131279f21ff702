#include "CornerStyleChoices.h"

#include "preview/ContinuousRoundedRect.h"
#include "preview/PreviewChoiceButton.h"
#include "preview/PreviewPalette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// The 30-point square of one option, in the accent colour of the scheme in use.
class CornerTile : public QWidget
{
public:
    CornerTile(double radius, QWidget* parent) : QWidget(parent), m_radius(radius)
    {
        setFixedSize(30, 30);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const PreviewPalette palette = PreviewPalette::fromPalette(this->palette());
        QColor fill = palette.accent;
        fill.setAlphaF(0.28);
        QColor border = palette.accent;
        border.setAlphaF(0.5);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF square = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const QPainterPath path = ContinuousRoundedRect::path(square, m_radius);
        painter.fillPath(path, fill);
        painter.setPen(QPen(border, 1));
        painter.drawPath(path);
    }

private:
    double m_radius;
};

} // namespace

CornerStyleChoices::CornerStyleChoices(const QString& title, QList<Option> options, std::function<int()> selection,
                                       std::function<void(int value)> choose, QWidget* parent)
    : QWidget(parent), m_selection(std::move(selection))
{
    setAccessibleName(title);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    for (const Option& option : options) {
        auto* tile = new PreviewChoiceButton(this);
        tile->setObjectName(QStringLiteral("corner-") + option.name);
        tile->setAccessibleName(option.name);
        tile->setToolTip(option.name);
        tile->setCheckable(true);
        tile->setFocusPolicy(Qt::StrongFocus);
        auto* stack = new QVBoxLayout(tile);
        stack->setContentsMargins(4, 6, 4, 6);
        stack->setSpacing(5);
        stack->addWidget(new CornerTile(option.tileRadius, tile), 0, Qt::AlignHCenter);
        auto* name = new QLabel(option.name, tile);
        QFont caption = name->font();
        caption.setPointSizeF(caption.pointSizeF() * 0.85);
        name->setFont(caption);
        name->setAlignment(Qt::AlignCenter);
        name->setAttribute(Qt::WA_TransparentForMouseEvents);
        stack->addWidget(name);
        tile->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        row->addWidget(tile, 1);
        m_tiles.insert(option.value, tile);
        const int value = option.value;
        connect(tile, &QAbstractButton::clicked, this, [this, choose, value] {
            choose(value);
            refresh();
        });
    }
    refresh();
}

void CornerStyleChoices::refresh()
{
    const int selected = m_selection ? m_selection() : 0;
    for (auto it = m_tiles.cbegin(); it != m_tiles.cend(); ++it) {
        it.value()->setSelected(it.key() == selected);
        it.value()->setChecked(it.key() == selected);
    }
}
