/*
 * Builds a grid of effect tiles and the parameter rows under it, and keeps them in step with the
 * bound icon theme. A clicked tile, a moved slider or a picked colour ends in write(), which reads
 * the current theme, changes one field, stores the whole and calls refresh(). refresh() reads the
 * binding again and sets tiles, sliders, amounts and row visibility from it, so the panel shows
 * what the owner kept, not what was asked for. It moves the sliders with their signals blocked,
 * which stops a refresh from becoming another write.
 */
#include "DockIconEffectControls.h"

#include "DockIconEffectText.h"
#include "SampleIconArtwork.h"
#include "editor/kit/DashboardSlider.h"
#include "preview/ColorSwatch.h"
#include "preview/PreviewChoiceButton.h"

#include <QColorDialog>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

// A continuous slider moves over its range in this many positions.
constexpr int sliderPositions = 1000;

QFont captionFont(const QFont& font)
{
    QFont caption = font;
    caption.setPointSizeF(font.pointSizeF() * 0.85);
    return caption;
}

} // namespace

void DockIconEffectControls::SliderRow::show(double value) const
{
    // Maps the range onto 0…1000: a hue of 90 in -180…180 gives 270 / 360 * 1000 = 750.
    const int position = int(std::lround((value - minimum) / (maximum - minimum) * sliderPositions));
    if (slider->value() != position) {
        // Unblocked, the move would come back through valueChanged as a write of the stepped
        // value: a hue of 45.1 lands on position 625, which reads back as 45.0 and would replace
        // it.
        const QSignalBlocker quiet(slider);
        slider->setValue(position);
    }
}

double DockIconEffectControls::SliderRow::value(int position) const
{
    return minimum + (maximum - minimum) * double(position) / sliderPositions;
}

DockIconEffectControls::DockIconEffectControls(EditorBinding<IconTheme> theme, QWidget* parent)
    : QWidget(parent), m_theme(std::move(theme))
{
    setObjectName(QStringLiteral("dockIconEffectControls"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    auto* heading = new QLabel(tr("Color Effect"), this);
    QFont headingFont = heading->font();
    headingFont.setWeight(QFont::DemiBold);
    heading->setFont(headingFont);
    column->addWidget(heading);

    auto* grid = new QGridLayout;
    grid->setSpacing(6);
    const QList<IconTheme::Effect>& effects = IconTheme::allEffects();
    for (qsizetype index = 0; index < effects.size(); ++index) {
        const IconTheme::Effect effect = effects.at(index);
        const QString label = IconTheme::effectName(effect);
        auto* button = new PreviewChoiceButton(this);
        button->setObjectName(QStringLiteral("effect-") + label);
        button->setAccessibleName(label);
        button->setToolTip(label);
        // Checked is how accessibility hears which effect is chosen.
        button->setCheckable(true);
        auto* stack = new QVBoxLayout(button);
        stack->setContentsMargins(4, 6, 4, 6);
        stack->setSpacing(3);
        auto* sample = new SampleIconArtwork(button);
        sample->setFixedSize(35, 35);
        auto* name = new QLabel(label, button);
        // The unfitted caption font is kept because eventFilter() starts every fit from it.
        m_caption = captionFont(name->font());
        name->setFont(m_caption);
        name->setObjectName(QStringLiteral("effectName"));
        name->installEventFilter(this);
        // Keeps the full name, since the label's own text may be replaced by a shortened one.
        m_names.insert(name, label);
        name->setAlignment(Qt::AlignCenter);
        // Lets a click on the name reach the button beneath it.
        name->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The tile's width decides how the name fits, never the name the tile's width.
        name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        name->setMinimumWidth(10);
        stack->addWidget(sample, 0, Qt::AlignHCenter);
        stack->addWidget(name);
        // Fills rows of three: index 4 goes to row 1, column 1.
        grid->addWidget(button, int(index / 3), int(index % 3));
        m_buttons.insert(effect, button);
        m_samples.insert(effect, sample);
        connect(button, &QAbstractButton::clicked, this,
                [this, effect] { write([effect](IconTheme& edited) { edited.effect = effect; }); });
    }
    for (int c = 0; c < 3; ++c)
        grid->setColumnStretch(c, 1);
    column->addLayout(grid);

    m_hue = makeSlider(tr("Hue"), -180, 180, &IconTheme::hue);
    column->addWidget(m_hue.row);

    m_overlayRow = new QWidget(this);
    auto* overlay = new QHBoxLayout(m_overlayRow);
    overlay->setContentsMargins(0, 0, 0, 0);
    overlay->addWidget(new QLabel(tr("Overlay Color"), m_overlayRow));
    m_overlay = new QToolButton(m_overlayRow);
    m_overlay->setObjectName(QStringLiteral("Overlay Color"));
    m_overlay->setAccessibleName(tr("Overlay Color"));
    m_overlay->setIconSize(QSize(28, 16));
    overlay->addWidget(m_overlay);
    overlay->addStretch(1);
    connect(m_overlay, &QToolButton::clicked, this, [this] {
        const QColor chosen =
            QColorDialog::getColor(DockIconEffectText::color(m_theme().tint), this, tr("Overlay Color"));
        if (chosen.isValid())
            pickTint(chosen);
    });
    column->addWidget(m_overlayRow);

    m_saturation = makeSlider(tr("Saturation"), 0, 2, &IconTheme::saturation);
    column->addWidget(m_saturation.row);
    m_strength = makeSlider(tr("Strength"), 0, 1, &IconTheme::intensity);
    column->addWidget(m_strength.row);
    // Must come last: refresh() uses all three slider rows, the overlay button and the tile maps
    // without checking them.
    refresh();
}

// The member pointer tells the slider which theme field to write, so one builder serves hue,
// saturation and strength.
DockIconEffectControls::SliderRow DockIconEffectControls::makeSlider(const QString& title, double minimum,
                                                                     double maximum, double IconTheme::*field)
{
    SliderRow made;
    made.minimum = minimum;
    made.maximum = maximum;
    made.row = new QWidget(this);
    auto* row = new QHBoxLayout(made.row);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(title, made.row));
    made.slider = new QSlider(Qt::Horizontal, made.row);
    made.slider->setRange(0, sliderPositions);
    made.slider->setObjectName(title);
    made.slider->setAccessibleName(title);
    row->addWidget(made.slider, 1);
    made.amount = new QLabel(made.row);
    made.amount->setObjectName(title + QStringLiteral(" amount"));
    made.amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont digits = made.amount->font();
    digits.setFamily(QStringLiteral("monospace"));
    digits.setStyleHint(QFont::Monospace);
    made.amount->setFont(digits);
    // A fixed width wide enough for the longest hue text keeps the slider from changing length as
    // the digits change.
    made.amount->setFixedWidth(std::max(44, made.amount->fontMetrics().horizontalAdvance(QStringLiteral("-180°")) + 4));
    row->addWidget(made.amount);
    // The handler runs long after this function returns, so it captures a copy of the row with its
    // range set.
    const SliderRow scale = made;
    // The write refreshes this slider too, but the value maps back to the position it came from,
    // so show() leaves the handle where the user put it.
    connect(made.slider, &QSlider::valueChanged, this, [this, scale, field](int position) {
        const double value = scale.value(position);
        write([field, value](IconTheme& theme) { theme.*field = value; });
    });
    return made;
}

bool DockIconEffectControls::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize) {
        // The cast pointer serves only as a lookup key until the label is found in m_names.
        auto* name = static_cast<QLabel*>(watched);
        const auto found = m_names.constFind(name);
        if (found != m_names.constEnd()) {
            // Fitting from the full name and full-size font, not from what the label shows now,
            // lets a name grow back when its tile widens.
            const auto [font, text] = DashboardSlider::fitted(m_caption, *found, name->contentsRect().width(), 0.75);
            name->setFont(font);
            name->setText(text);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void DockIconEffectControls::write(const std::function<void(IconTheme&)>& change)
{
    // Reading the theme afresh keeps changes the owner made to other fields since the last
    // refresh. With no getter bound this is a default theme, and with no setter the write is
    // dropped.
    IconTheme theme = m_theme();
    change(theme);
    m_theme.write(theme);
    refresh();
}

void DockIconEffectControls::pickTint(const QColor& color)
{
    // A colour that yields no tint leaves the theme untouched.
    const std::optional<IconTheme::Tint> tint = DockIconEffectText::tint(color);
    if (!tint)
        return;
    write([&tint](IconTheme& theme) { theme.tint = *tint; });
}

void DockIconEffectControls::setDarkIcons(bool dark)
{
    // Going through a const view keeps the loop from detaching the shared hash.
    for (SampleIconArtwork* sample : std::as_const(m_samples))
        sample->setDarkIcons(dark);
}

void DockIconEffectControls::refresh()
{
    const IconTheme theme = m_theme();
    for (auto it = m_buttons.cbegin(); it != m_buttons.cend(); ++it) {
        const bool selected = it.key() == theme.effect;
        it.value()->setSelected(selected);
        // A click on the tile already chosen unchecks it first, as it is checkable; the refresh
        // after the write checks it again.
        it.value()->setChecked(selected);
        // Each tile gets the whole theme with only the effect swapped, so its sample follows the
        // present hue, tint, saturation and strength.
        IconTheme sample = theme;
        sample.effect = it.key();
        m_samples.value(it.key())->setEffect(sample);
    }
    m_hue.show(theme.hue);
    // The amounts are taken from the theme, not from the slider's rounded position.
    m_hue.amount->setText(DockIconEffectText::hue(theme.hue));
    m_saturation.show(theme.saturation);
    m_saturation.amount->setText(DockIconEffectText::percent(theme.saturation));
    m_strength.show(theme.intensity);
    m_strength.amount->setText(DockIconEffectText::percent(theme.intensity));
    m_overlay->setIcon(ColorSwatch::icon(DockIconEffectText::color(theme.tint)));

    using Effect = IconTheme::Effect;
    // Tint shows two rows, colour and strength; sepia shows strength alone; an effect named in
    // none of these tests shows no parameter row.
    m_hue.row->setVisible(theme.effect == Effect::hue);
    m_overlayRow->setVisible(theme.effect == Effect::tint);
    m_saturation.row->setVisible(theme.effect == Effect::saturation);
    m_strength.row->setVisible(theme.effect == Effect::tint || theme.effect == Effect::sepia);
}
