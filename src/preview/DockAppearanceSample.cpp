/*
 * Shows a dialog in which a Dock preview can be restyled, with controls either for the background
 * or for the icons. One sample value holds the whole state. Controls do not touch the preview
 * themselves: they pass a change to edit(), which applies it to the sample, and refresh() then
 * brings the preview and the controls in line with it. Nothing here writes the sample anywhere
 * else, so it goes away with the dialog.
 */
#include "DockAppearanceSample.h"

#include "ColorSwatch.h"
#include "DockPreviewWidget.h"
#include "HexColor.h"
#include "PreviewText.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

// The continuous sliders move in hundredths of a percent.
constexpr int continuousSteps = 100;

// The name serves both as the accessible name and as the object name by which the slider can be
// found.
QSlider* slider(const QString& name, int minimum, int maximum, QWidget* parent)
{
    auto* made = new QSlider(Qt::Horizontal, parent);
    made->setRange(minimum, maximum);
    made->setAccessibleName(name);
    made->setObjectName(name);
    return made;
}

QLabel* amount(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont font = label->font();
    font.setFamily(QStringLiteral("monospace"));
    font.setStyleHint(QFont::Monospace);
    label->setFont(font);
    // Reserves room for a wide value, so the slider beside it does not change length as the digits
    // change. Measured after setFont(), since the monospace font has its own widths.
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("-100%")) + 4);
    return label;
}

} // namespace

// The preview and the controls must exist before refresh() runs, and the height is fitted last,
// once the texts that affect it are set.
DockAppearanceSample::DockAppearanceSample(const Options& options, const EffectControls& effectControls,
                                           QWidget* parent)
    : QDialog(parent), m_options(options), m_sample(DockAppearanceSampleState::fromPreset(options.preset))
{
    setObjectName(QStringLiteral("dockAppearanceSample"));
    // Blocks input to the parent window while the dialog is open, not to the whole application.
    setWindowModality(Qt::WindowModal);
    setFixedWidth(sheetWidth);
    const QString title = DockAppearanceSampleState::title(options.icons, options.focusedItem);
    setWindowTitle(title);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(12);

    auto* header = new QHBoxLayout;
    auto* heading = new QLabel(title, this);
    heading->setObjectName(QStringLiteral("sampleTitle"));
    heading->setTextFormat(Qt::PlainText);
    QFont headingFont = heading->font();
    headingFont.setPointSizeF(PreviewText::titleSize);
    headingFont.setWeight(QFont::Bold);
    heading->setFont(headingFont);
    heading->setAccessibleDescription(QStringLiteral("heading"));
    auto* done = new QPushButton(tr("Done"), this);
    done->setObjectName(QStringLiteral("done"));
    done->setDefault(true);
    connect(done, &QPushButton::clicked, this, &QDialog::accept);
    header->addWidget(heading);
    header->addStretch(1);
    header->addWidget(done);
    column->addLayout(header);

    auto* explanation = new QLabel(tr("Explore customization without changing your Mac. Preview changes are "
                                      "discarded when you close this window."),
                                   this);
    explanation->setObjectName(QStringLiteral("explanation"));
    explanation->setWordWrap(true);
    explanation->setForegroundRole(QPalette::PlaceholderText);
    column->addWidget(explanation);

    m_preview = new DockPreviewWidget(m_sample.style(), options.layout, options.indicators, this);
    m_preview->change([&](DockPreview& preview) { preview.setFocusedItem(options.focusedItem); });
    column->addWidget(m_preview);

    // One set of controls is built per dialog. refresh() tells which by testing m_radius and
    // m_iconShape.
    if (options.icons)
        buildIconControls(column, effectControls);
    else
        buildBackgroundControls(column);
    // Return is Done's wherever the focus is: a button that was used keeps Return to itself only when asked.
    for (QPushButton* button : findChildren<QPushButton*>()) {
        if (button != done)
            button->setAutoDefault(false);
    }
    // The sliders were made without a value; this first pass gives them the preset's.
    refresh();
    fitHeight();
}

void DockAppearanceSample::buildBackgroundControls(QLayout* column)
{
    auto* choose = new QPushButton(tr("Choose Preset"), this);
    choose->setObjectName(QStringLiteral("choosePreset"));
    auto* menu = new QMenu(choose);
    for (DockPreset preset : DockPresets::allCases()) {
        QAction* action = menu->addAction(DockPresets::title(preset, true));
        // The raw value identifies the action whatever title is displayed.
        action->setObjectName(DockPresets::rawValue(preset));
        connect(action, &QAction::triggered, this, [this, preset] { choosePreset(preset); });
    }
    choose->setMenu(menu);
    auto* chooseRow = new QHBoxLayout;
    chooseRow->addWidget(choose);
    chooseRow->addStretch(1);
    // The cast is unchecked: the layout passed in must be a box layout, as the constructor's is.
    static_cast<QBoxLayout*>(column)->addLayout(chooseRow);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(8);
    grid->setColumnStretch(1, 1);

    m_radius = slider(QStringLiteral("Dock corners"), 0, DockStyle::maximumRadius, this);
    m_radiusText = amount(this);
    grid->addWidget(new QLabel(tr("Dock corners"), this), 0, 0);
    grid->addWidget(m_radius, 0, 1);
    grid->addWidget(m_radiusText, 0, 2);
    // The signal also fires when code moves the slider, which is why refresh() blocks it.
    connect(m_radius, &QSlider::valueChanged, this,
            [this](int value) { edit([value](DockAppearanceSampleState& sample) { sample.radius = value; }); });

    // Runs from 0 to 10000, so position 4550 stands for an opacity of 45.5 percent.
    m_opacity = slider(QStringLiteral("Glass opacity"), 0, 100 * continuousSteps, this);
    m_opacityText = amount(this);
    grid->addWidget(new QLabel(tr("Glass opacity"), this), 1, 0);
    grid->addWidget(m_opacity, 1, 1);
    grid->addWidget(m_opacityText, 1, 2);
    connect(m_opacity, &QSlider::valueChanged, this, [this](int value) {
        edit([value](DockAppearanceSampleState& sample) { sample.details.opacity = double(value) / continuousSteps; });
    });

    m_useTint = new QCheckBox(tr("Background tint"), this);
    m_useTint->setObjectName(QStringLiteral("Background tint"));
    m_tintWell = new QToolButton(this);
    m_tintWell->setObjectName(QStringLiteral("Tint color"));
    m_tintWell->setAccessibleName(tr("Tint color"));
    m_tintWell->setToolTip(tr("Tint color"));
    m_tintWell->setIconSize(QSize(28, 16));
    grid->addWidget(m_useTint, 2, 0);
    grid->addWidget(m_tintWell, 2, 1, Qt::AlignLeft);
    connect(m_useTint, &QCheckBox::toggled, this,
            [this](bool on) { edit([on](DockAppearanceSampleState& sample) { sample.details.useTint = on; }); });
    connect(m_tintWell, &QToolButton::clicked, this, [this] {
        const QColor chosen = QColorDialog::getColor(HexColor::color(m_sample.details.tint), this, tr("Tint color"));
        // A cancelled colour dialog returns an invalid colour, and the tint then stays as it was.
        if (chosen.isValid())
            pickTint(chosen);
    });

    // Kept as a member, unlike the other row titles, because refresh() enables and disables it
    // with its slider.
    m_tintOpacityTitle = new QLabel(tr("Tint opacity"), this);
    m_tintOpacity = slider(QStringLiteral("Tint opacity"), 0, 100 * continuousSteps, this);
    m_tintOpacityText = amount(this);
    grid->addWidget(m_tintOpacityTitle, 3, 0);
    grid->addWidget(m_tintOpacity, 3, 1);
    grid->addWidget(m_tintOpacityText, 3, 2);
    connect(m_tintOpacity, &QSlider::valueChanged, this, [this](int value) {
        edit([value](DockAppearanceSampleState& sample) {
            sample.details.tintOpacity = double(value) / continuousSteps;
        });
    });
    static_cast<QBoxLayout*>(column)->addLayout(grid);
}

void DockAppearanceSample::buildIconControls(QLayout* column, const EffectControls& effectControls)
{
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setColumnStretch(1, 1);
    m_iconShape = slider(QStringLiteral("Icon shape"), 0, 100, this);
    m_iconShapeText = amount(this);
    grid->addWidget(new QLabel(tr("Icon shape"), this), 0, 0);
    grid->addWidget(m_iconShape, 0, 1);
    grid->addWidget(m_iconShapeText, 0, 2);
    connect(m_iconShape, &QSlider::valueChanged, this,
            [this](int value) { edit([value](DockAppearanceSampleState& sample) { sample.setIconShape(value); }); });
    static_cast<QBoxLayout*>(column)->addLayout(grid);

    // The effect controls are optional; without a factory the shape slider stands alone.
    if (!effectControls)
        return;
    // The factory gets a getter, a setter and a parent. The getter reads the sample at the time of
    // the call, so it also sees changes made with the shape slider. Both capture this dialog, so
    // they must not be called after it is gone.
    QWidget* controls =
        effectControls([this] { return m_sample.iconTheme(); },
                       [this](const IconTheme& theme) {
                           // Capturing the theme by reference works because edit() runs the change
                           // before it returns.
                           edit([&theme](DockAppearanceSampleState& sample) { sample.setIconTheme(theme); });
                           // The controls may need a different height after a change, and the
                           // window does not follow by itself.
                           fitHeight();
                       },
                       this);
    column->addWidget(controls);
}

void DockAppearanceSample::choosePreset(DockPreset preset)
{
    // Replaces the whole sample, so earlier changes to corners, opacity and tint are dropped as
    // well.
    edit([preset](DockAppearanceSampleState& sample) { sample = DockAppearanceSampleState::fromPreset(preset); });
}

void DockAppearanceSample::pickTint(const QColor& color)
{
    edit([&color](DockAppearanceSampleState& sample) { sample.pickTint(color); });
}

// The one way the sample changes after construction. The change is made on a copy, so it can be
// compared with the current sample, and one that alters nothing causes no repaint or control
// update.
void DockAppearanceSample::edit(const std::function<void(DockAppearanceSampleState&)>& change)
{
    DockAppearanceSampleState changed = m_sample;
    change(changed);
    if (changed == m_sample)
        return;
    // Stored before refresh(), which reads m_sample.
    m_sample = changed;
    refresh();
}

// Writes the sample to the preview and to whichever controls were built. It never reads a value
// back from a control into the sample.
void DockAppearanceSample::refresh()
{
    m_preview->setStyle(m_sample.style());
    const auto show = [](QSlider* slider, int position) {
        if (slider && slider->value() != position) {
            // Without the block, setValue() would call edit() with the rounded position and
            // overwrite a finer value: an opacity of 33.333 shows at position 3333 and would come
            // back as 33.33.
            const QSignalBlocker quiet(slider);
            slider->setValue(position);
        }
    };
    if (m_radius) {
        show(m_radius, static_cast<int>(m_sample.radius));
        m_radiusText->setText(m_sample.radiusText());
        // Rounded, not truncated: 0.29 × 100 is slightly below 29 in floating point and would
        // otherwise land on 28.
        show(m_opacity, static_cast<int>(std::lround(m_sample.details.opacity * continuousSteps)));
        m_opacityText->setText(m_sample.opacityText());
        {
            // Blocked for the same reason as the sliders: setChecked() emits toggled() when the
            // state changes.
            const QSignalBlocker quiet(m_useTint);
            m_useTint->setChecked(m_sample.details.useTint);
        }
        m_tintWell->setIcon(ColorSwatch::icon(HexColor::color(m_sample.details.tint)));
        show(m_tintOpacity, static_cast<int>(std::lround(m_sample.details.tintOpacity * continuousSteps)));
        m_tintOpacityText->setText(m_sample.tintOpacityText());
        // With the tint off its opacity row is disabled but keeps its value, which is there again
        // when the tint is turned back on.
        for (QWidget* cell : {static_cast<QWidget*>(m_tintOpacityTitle), static_cast<QWidget*>(m_tintOpacity),
                              static_cast<QWidget*>(m_tintOpacityText)})
            cell->setEnabled(m_sample.details.useTint);
    }
    if (m_iconShape) {
        show(m_iconShape, static_cast<int>(m_sample.iconShape()));
        m_iconShapeText->setText(m_sample.iconShapeText());
    }
}

// Sets the height that the contents need at the fixed sheet width. Called after construction and
// after each theme change from the effect controls.
void DockAppearanceSample::fitHeight()
{
    QLayout* column = layout();
    // Drops cached sizes and lays out at once; otherwise the height could be computed from sizes
    // that predate the change.
    column->invalidate();
    column->activate();
    // The explanation wraps, so the height depends on the width. The total variants include the
    // layout's margins.
    const int height =
        column->hasHeightForWidth() ? column->totalHeightForWidth(sheetWidth) : column->totalSizeHint().height();
    resize(sheetWidth, height);
}
