/*
 * Builds one button for each option and keeps options, buttons and samples in lists of equal
 * length, so that one index serves all three. A click passes the option's value to the action but
 * does not move the selection; the owner does that through setSelected. Calls for the sample icons
 * are handed on to each sample there is.
 */
#include "VisualChoices.h"

#include "preview/ContinuousRoundedRect.h"
#include "preview/PreviewChoiceButton.h"
#include "preview/PreviewPalette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// The rounded tile behind a choice's sample, or the whole picture of a choice without one.
class ShapeTile : public QWidget
{
public:
    ShapeTile(double radius, int value, bool withSample, QWidget* parent)
        : QWidget(parent), m_radius(radius), m_value(value), m_withSample(withSample)
    {
        // 39 is the sample's 31 plus a margin of 4 on either side.
        const int side = withSample ? 39 : 30;
        setFixedSize(side, side);
        // The tile covers part of its button, so the mouse must pass through it for the button to
        // be clicked.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const PreviewPalette palette = PreviewPalette::fromPalette(this->palette());
        QColor fill = palette.accent;
        QColor border = m_withSample ? palette.primary : palette.accent;
        if (m_withSample) {
            // With a sample, value 0 has no fill and only a faint border; other values get a light
            // accent fill. Without one the value plays no part in the colours.
            fill.setAlphaF(m_value == 0 ? 0 : 0.14f);
            border.setAlphaF(m_value == 0 ? 0.2f : 0.34f);
        } else {
            fill.setAlphaF(0.28f);
            border.setAlphaF(0.5f);
        }
        // Half a pixel in on each side, so that a pen of width 1 centred on the path stays inside:
        // a side of 39 gives a path from 0.5 to 38.5.
        const QRectF rect = QRectF(this->rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const QPainterPath path = ContinuousRoundedRect::path(rect, m_radius);
        painter.fillPath(path, fill);
        painter.setPen(QPen(border, 1));
        painter.drawPath(path);
    }

private:
    double m_radius;
    int m_value;
    bool m_withSample;
};

} // namespace

VisualChoices::VisualChoices(const QString& title, const QList<Option>& options, bool shapeTiles,
                             std::function<void(int value)> action, QWidget* parent)
    : QWidget(parent), m_options(options)
{
    setAccessibleName(title);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    for (const Option& option : options) {
        auto* button = new PreviewChoiceButton(this);
        button->setObjectName(QStringLiteral("choice-") + option.name);
        button->setAccessibleName(option.name);
        button->setToolTip(option.name);
        // Checked is how accessibility hears which choice is selected.
        button->setCheckable(true);
        auto* stack = new QVBoxLayout(button);
        stack->setContentsMargins(2, 6, 2, 6);
        stack->setSpacing(5);
        auto* tile = new ShapeTile(option.cornerRadius, option.value, shapeTiles, button);
        SampleIconArtwork* sample = nullptr;
        if (shapeTiles) {
            auto* inside = new QVBoxLayout(tile);
            inside->setContentsMargins(4, 4, 4, 4);
            sample = new SampleIconArtwork(option.value, std::nullopt, std::nullopt, tile);
            sample->setFixedSize(31, 31);
            inside->addWidget(sample);
        }
        // Appended even when null: skipping an entry would shift the indices that sample() shares
        // with m_options.
        m_samples.append(sample);
        auto* name = new QLabel(option.name, button);
        QFont caption = name->font();
        caption.setPointSizeF(caption.pointSizeF() * 0.8);
        name->setFont(caption);
        name->setAlignment(Qt::AlignCenter);
        name->setAttribute(Qt::WA_TransparentForMouseEvents);
        stack->addWidget(tile, 0, Qt::AlignHCenter);
        stack->addWidget(name);
        row->addWidget(button, 1);
        m_buttons.append(button);
        // A click on a checkable button has already flipped its check when this runs. With 1
        // selected, a click on 2 first puts the mark back on 1; it moves to 2 when the owner calls
        // setSelected(2), which may happen inside the action. The action may be empty, and the
        // click then changes nothing.
        connect(button, &QAbstractButton::clicked, this, [this, action, value = option.value] {
            // The selection follows the owner's state, not the click.
            setSelected(m_selected);
            if (action)
                action(value);
        });
    }
}

// Marks every button whose option equals value and unmarks the others. No value, or one that no
// option has, leaves the row without a mark.
void VisualChoices::setSelected(std::optional<int> value)
{
    m_selected = value;
    for (qsizetype at = 0; at < m_options.size(); ++at) {
        const bool on = value && *value == m_options.at(at).value;
        m_buttons.at(at)->setSelected(on);
        m_buttons.at(at)->setChecked(on);
    }
}

// Has no effect in a row built without shape tiles, where all entries are null; setDarkIcons works
// alike.
void VisualChoices::setSample(const std::optional<SampleIconArtwork::Source>& source)
{
    for (SampleIconArtwork* sample : m_samples) {
        if (sample)
            sample->setSource(source);
    }
}

void VisualChoices::setDarkIcons(bool dark)
{
    for (SampleIconArtwork* sample : m_samples) {
        if (sample)
            sample->setDarkIcons(dark);
    }
}

// The first option with this value decides; null when there is none.
PreviewChoiceButton* VisualChoices::button(int value) const
{
    for (qsizetype at = 0; at < m_options.size(); ++at) {
        if (m_options.at(at).value == value)
            return m_buttons.at(at);
    }
    return nullptr;
}

// Null has two meanings here: no option has the value, or the row was built without shape tiles.
SampleIconArtwork* VisualChoices::sample(int value) const
{
    for (qsizetype at = 0; at < m_options.size(); ++at) {
        if (m_options.at(at).value == value)
            return m_samples.at(at);
    }
    return nullptr;
}
