/*
 * Keeps a row of checkable buttons in step with a bound index. A toggle reaches the button group,
 * whose handler writes the index to the binding and then reads the binding back, so the bound
 * value decides which segment ends up checked. Colours and symbols are set on each segment from
 * the picker's own palette, again after a selection, a palette change or new symbols.
 */
#include "SegmentedPicker.h"

#include "PageSymbol.h"
#include "preview/ButtonAccessible.h"

#include <QButtonGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

// A segment is one of a set, as a radio button is: a screen reader says so, and checked while it is the chosen one.
class Segment : public QPushButton
{
    Q_OBJECT

public:
    using QPushButton::QPushButton;
};

class SegmentAccessible : public ButtonAccessible
{
public:
    explicit SegmentAccessible(Segment* segment) : ButtonAccessible(segment, QAccessible::RadioButton) {}
};

} // namespace

SegmentedPicker::SegmentedPicker(const QString& title, const QStringList& segments, EditorBinding<int> selection,
                                 bool titleHidden, QWidget* parent)
    : QWidget(parent), m_title(title), m_selection(std::move(selection)), m_group(new QButtonGroup(this))
{
    ButtonAccessible::install<Segment, SegmentAccessible>();
    setAccessibleName(title);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    if (!titleHidden) {
        m_label = new QLabel(title, this);
        m_label->setTextFormat(Qt::PlainText);
        row->addWidget(m_label, 0, Qt::AlignVCenter);
        row->addSpacing(8);
    }
    m_group->setExclusive(true);
    for (int index = 0; index < segments.size(); ++index) {
        auto* segment = new Segment(segments[index], this);
        segment->setCheckable(true);
        segment->setAccessibleName(segments[index]);
        segment->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        // The group id is the index itself; the binding, segment() and the symbol list all count
        // on that.
        m_group->addButton(segment, index);
        row->addWidget(segment, 0, Qt::AlignVCenter);
    }
    // Toggled, not clicked: accessibility's Toggle checks a segment without a click.
    connect(m_group, &QButtonGroup::idToggled, this, [this](int index, bool checked) {
        // Moving from segment 0 to 2 toggles both; only the one switched on may write, so the
        // binding gets 2 once.
        if (!checked)
            return;
        m_selection.write(index);
        refresh();
    });
    refresh();
}

QAbstractButton* SegmentedPicker::segment(int index) const
{
    return m_group->button(index);
}

int SegmentedPicker::count() const
{
    return static_cast<int>(m_group->buttons().size());
}

void SegmentedPicker::refresh()
{
    // Checking a button makes the group emit idToggled, which would write the binding again. Only
    // the group is silenced: it still unchecks the previous segment.
    const QSignalBlocker blocker(m_group);
    // An index without a segment, such as the -1 of choiceBinding, finds no button and leaves the
    // checks as they are.
    if (QAbstractButton* chosen = m_group->button(m_selection()))
        chosen->setChecked(true);
    paintSegments();
}

void SegmentedPicker::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        paintSegments();
}

void SegmentedPicker::paintSegments()
{
    for (QAbstractButton* segment : m_group->buttons()) {
        // Starting from the picker's palette gives a segment that lost the choice its plain
        // colours back.
        QPalette colours = palette();
        if (segment->isChecked()) {
            colours.setColor(QPalette::Button, colours.color(QPalette::Highlight));
            colours.setColor(QPalette::ButtonText, colours.color(QPalette::HighlightedText));
        }
        segment->setPalette(colours);
        // A list shorter than the segments yields an empty name for the rest, which get no icon.
        const QString symbol = m_symbols.value(m_group->id(segment));
        if (!symbol.isEmpty()) {
            const double side = segment->fontMetrics().height() * 0.8;
            segment->setIconSize(QSize(qRound(side), qRound(side)));
            segment->setIcon(
                PageSymbol::pixmap(symbol, side, colours.color(QPalette::ButtonText), devicePixelRatioF()));
        }
    }
}

void SegmentedPicker::setSymbols(const QStringList& names)
{
    m_symbols = names;
    paintSegments();
}

#include "SegmentedPicker.moc"
