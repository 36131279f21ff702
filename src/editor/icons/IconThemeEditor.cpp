/*
 * Builds the sheet's widgets once and keeps the edited theme in the binding alone. An edit,
 * whether typed, dragged, clicked or imported, is written to the binding and followed by refresh,
 * which shows the bound theme in the controls again. When there is a source icon and the theme
 * differs from the last one requested, refresh also starts a background rendering. The finished
 * rendering stores its result and calls refresh once more, which then decides whether the theme
 * can be used. Runs are numbered so that only the newest one may store a result.
 */
#include "IconThemeEditor.h"

#include "IconThemeFile.h"
#include "editor/frame/ProgressSpinner.h"
#include "editor/kit/DockIconEffectControls.h"
#include "editor/kit/LinkButton.h"
#include "editor/kit/ProminentButton.h"
#include "editor/kit/ValueSlider.h"
#include "model/ImageCodec.h"
#include "platform/Background.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Side of the square a preview picture is fitted into, in logical pixels, and the height of the
// stack that holds it.
constexpr int previewSide = 76;

// Plain text matters here: the messages can contain a theme name from a file, which must not be
// read as markup.
QLabel* secondary(const QString& text, double scale, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setForegroundRole(QPalette::PlaceholderText);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * scale);
    label->setFont(font);
    return label;
}

// Scales to device pixels and then marks the pixmap with the same ratio, so it stays sharp at its
// logical size: at scale 2 a square icon becomes 152 pixels wide and is laid out as 76. Gives a
// null pixmap for data that can't be decoded, which callers test for.
QPixmap picture(const DockArtwork& artwork, qreal scale)
{
    const std::optional<QImage> image = ImageCodec::decode(artwork.data, ImageCodec::Orientation::stored);
    if (!image)
        return {};
    QPixmap pixmap = QPixmap::fromImage(
        image->scaled(QSize(previewSide, previewSide) * scale, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    pixmap.setDevicePixelRatio(scale);
    return pixmap;
}

// A 4.5 % tint of the text colour in a rounded rectangle behind each preview.
class PreviewBox : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor fill = palette().color(QPalette::WindowText);
        fill.setAlphaF(0.045f);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(QRectF(rect()), 10, 10);
    }
};

} // namespace

// Without a source no previews are built and m_renderedStack stays null, which showRendering
// checks for. The closing refresh must stay last, as it uses the controls made before it, and it
// also starts the first rendering.
IconThemeEditor::IconThemeEditor(const std::optional<DockArtwork>& source, std::function<void(const IconTheme&)> stage,
                                 EditorBinding<IconTheme> theme, OpenPanel open, SavePanel save, QWidget* parent)
    : QDialog(parent), m_source(source), m_stage(std::move(stage)), m_theme(std::move(theme)), m_open(std::move(open)),
      m_save(std::move(save))
{
    setObjectName(QStringLiteral("iconThemeEditor"));
    setWindowTitle(tr("Dock Icon Theme"));
    setAccessibleName(tr("Dock Icon Theme"));
    setFixedWidth(490);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);

    auto* title = new QLabel(tr("Dock Icon Theme"), this);
    QFont titleFont = title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    titleFont.setWeight(QFont::DemiBold);
    title->setFont(titleFont);
    column->addWidget(title);

    if (m_source) {
        auto* previews = new QHBoxLayout;
        previews->setSpacing(12);
        QStackedWidget* originalStack = nullptr;
        QLabel* originalImage = nullptr;
        QLabel* originalProblem = nullptr;
        previews->addWidget(preview(tr("Original"), originalStack, originalImage, originalProblem));
        originalImage->setPixmap(picture(*m_source, devicePixelRatioF()));
        originalProblem->setText(tr("The icon couldn’t be read."));
        // The original is decoded right here, so it goes straight to the picture (0) or the
        // problem text (2) and skips the spinner.
        originalStack->setCurrentIndex(originalImage->pixmap().isNull() ? 2 : 0);
        previews->addWidget(preview(tr("Theme Preview"), m_renderedStack, m_renderedImage, m_renderedProblem));
        m_renderedProblem->setObjectName(QStringLiteral("renderProblem"));
        column->addLayout(previews);
    }

    auto* nameGrid = new QGridLayout;
    nameGrid->setHorizontalSpacing(12);
    nameGrid->setVerticalSpacing(10);
    nameGrid->addWidget(new QLabel(tr("Theme Name"), this), 0, 0);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("themeName"));
    m_name->setAccessibleName(tr("Theme Name"));
    // textEdited fires for typing but not for setText, so the text that refresh puts in the field
    // is not written back to the theme.
    connect(m_name, &QLineEdit::textEdited, this,
            [this](const QString& text) { write([&text](IconTheme& edited) { edited.name = text; }); });
    nameGrid->addWidget(m_name, 0, 1);
    column->addLayout(nameGrid);

    // The effect controls edit the same bound theme; their write goes through the sheet's refresh
    // so that the preview and the buttons follow.
    m_effect = new DockIconEffectControls({[this] { return m_theme(); },
                                           [this](const IconTheme& edited) {
                                               m_theme.write(edited);
                                               refresh();
                                           }},
                                          this);
    column->addWidget(m_effect);

    auto* shapeGrid = new QGridLayout;
    shapeGrid->setHorizontalSpacing(12);
    shapeGrid->setVerticalSpacing(10);
    shapeGrid->addWidget(new QLabel(tr("Shape"), this), 0, 0);
    auto* sliderRow = new QHBoxLayout;
    m_shape = new ValueSlider(NumberRule(0, 100, 0), QString(), this);
    m_shape->setObjectName(QStringLiteral("themeShape"));
    m_shape->setAccessibleName(tr("Shape"));
    m_shape->setShown([this] { return double(m_theme().shape.value_or(0)); });
    // The shape is a whole number, so the slider's value is rounded before it is written.
    connect(m_shape, &QSlider::valueChanged, this, [this](int position) {
        const int value = int(std::lround(m_shape->valueAt(position)));
        write([value](IconTheme& edited) { edited.shape = value; });
    });
    m_shapeAmount = new QLabel(this);
    m_shapeAmount->setObjectName(QStringLiteral("themeShapeAmount"));
    // A fixed width keeps the slider from changing its length as the number grows from 0 to 100.
    m_shapeAmount->setFixedWidth(48);
    m_shapeAmount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_shapeAmount->setFont(QFont(QStringLiteral("monospace"), m_shapeAmount->font().pointSize()));
    sliderRow->addWidget(m_shape, 1);
    sliderRow->addWidget(m_shapeAmount);
    shapeGrid->addLayout(sliderRow, 0, 1);
    auto* links = new QHBoxLayout;
    for (const auto& [text, value] : {std::pair{tr("Original Shape"), 0}, std::pair{tr("Circle"), 100}}) {
        auto* link = new LinkButton(text, this);
        link->setObjectName(value == 0 ? QStringLiteral("originalShape") : QStringLiteral("circleShape"));
        // The init capture gives the lambda its own copy; before C++20 a structured binding can't
        // be captured by its plain name. "Original Shape" writes 0 and does not clear the shape.
        connect(link, &QPushButton::clicked, this,
                [this, value = value] { write([value](IconTheme& edited) { edited.shape = value; }); });
        links->addWidget(link);
    }
    links->addStretch(1);
    shapeGrid->addLayout(links, 1, 1);
    column->addLayout(shapeGrid);

    m_message = secondary(QString(), 0.85, this);
    m_message->setObjectName(QStringLiteral("themeFileMessage"));
    m_message->setWordWrap(true);
    column->addWidget(m_message);

    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setForegroundRole(QPalette::Mid);
    column->addWidget(divider);

    auto* buttons = new QHBoxLayout;
    auto* importButton = new QPushButton(tr("Import Theme…"), this);
    importButton->setObjectName(QStringLiteral("importTheme"));
    m_export = new QPushButton(tr("Export Theme…"), this);
    m_export->setObjectName(QStringLiteral("exportTheme"));
    auto* done = new QPushButton(tr("Done"), this);
    done->setObjectName(QStringLiteral("themeDone"));
    done->setAutoDefault(false);
    m_use = new ProminentButton(tr("Use Dock Theme"), ProminentButton::Role::standard, this);
    m_use->setObjectName(QStringLiteral("useDockTheme"));
    buttons->addWidget(importButton);
    buttons->addWidget(m_export);
    buttons->addStretch(1);
    buttons->addWidget(done);
    buttons->addWidget(m_use);
    column->addLayout(buttons);
    // Escape closes the sheet as Done does: QDialog rejects on it.
    connect(done, &QPushButton::clicked, this, &QDialog::reject);
    connect(importButton, &QPushButton::clicked, this, &IconThemeEditor::importTheme);
    connect(m_export, &QPushButton::clicked, this, &IconThemeEditor::exportTheme);
    // Edits reach the binding as they are made, so closing with Done undoes none of them. This
    // button differs by handing the theme to m_stage, if there is one, and by accepting the
    // dialog.
    connect(m_use, &QPushButton::clicked, this, [this] {
        if (m_stage)
            m_stage(m_theme());
        accept();
    });
    refresh();
}

// Builds one captioned preview and hands its parts back through the three references, so that the
// constructor can keep them as members or as locals.
QWidget* IconThemeEditor::preview(const QString& title, QStackedWidget*& stack, QLabel*& image, QLabel*& problem)
{
    auto* box = new PreviewBox(this);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(6);
    stack = new QStackedWidget(box);
    stack->setFixedHeight(previewSide);
    image = new QLabel(stack);
    image->setAlignment(Qt::AlignCenter);
    image->setAccessibleName(QString());
    auto* waiting = new QWidget(stack);
    auto* centre = new QVBoxLayout(waiting);
    centre->addWidget(new ProgressSpinner(waiting), 0, Qt::AlignCenter);
    problem = secondary(QString(), 0.85, stack);
    problem->setObjectName(QStringLiteral("previewProblem"));
    problem->setAlignment(Qt::AlignCenter);
    problem->setWordWrap(true);
    // The order of adding sets the page numbers used elsewhere: 0 picture, 1 spinner, 2 problem
    // text. The stack starts on the spinner.
    stack->addWidget(image);
    stack->addWidget(waiting);
    stack->addWidget(problem);
    stack->setCurrentIndex(1);
    column->addWidget(stack);
    auto* caption = secondary(title, 0.85, box);
    caption->setAlignment(Qt::AlignCenter);
    column->addWidget(caption);
    return box;
}

// Changes a copy of the whole theme, so the fields that change leaves alone keep their bound
// values.
void IconThemeEditor::write(const std::function<void(IconTheme&)>& change)
{
    IconTheme edited = m_theme();
    change(edited);
    m_theme.write(edited);
    refresh();
}

void IconThemeEditor::refresh()
{
    const IconTheme theme = m_theme();
    // setText moves the cursor to the end, so it is skipped when the text already matches;
    // otherwise typing in the middle of a name would throw the cursor out after each key.
    if (m_name->text() != theme.name)
        m_name->setText(theme.name);
    m_effect->refresh();
    {
        // With signals on, setValue would run the valueChanged handler, which writes the shape and
        // calls refresh again. Merely showing a theme without a shape could then give it one.
        const QSignalBlocker quiet(m_shape);
        // A missing or negative shape puts the slider at 0, while the label below shows the stored
        // number: for -5 the slider stands at 0 and the label reads -5.
        m_shape->setValue(m_shape->positionOf(std::max(theme.shape.value_or(0), 0)));
    }
    m_shape->announce();
    m_shapeAmount->setText(QString::number(theme.shape.value_or(0)));
    m_message->setText(m_fileMessage);
    m_message->setVisible(!m_fileMessage.isEmpty());
    m_export->setEnabled(theme.valid());
    // Compares with the theme last requested, not the one last rendered, so a theme whose
    // rendering is still under way or has failed is not started again. m_requested is empty at
    // first and so differs from any theme.
    if (m_source && m_requested != theme)
        startRendering();
    // m_rendered keeps the previous result while a new run is under way, so the theme it was made
    // from must match too. After a change of shape from 0 to 50 the button stays off until the
    // picture for 50 is there.
    const bool previewed = !m_source || (m_renderedTheme == theme && m_rendered);
    m_use->setEnabled(theme.valid() && previewed);
}

// Needs a source, since *m_source is copied below; refresh checks that before it calls.
void IconThemeEditor::startRendering()
{
    const IconTheme theme = m_theme();
    // Recorded before the work begins, so that a refresh during the run finds this theme already
    // requested.
    m_requested = theme;
    m_rendering = true;
    m_renderProblem.clear();
    const int run = ++m_renders;
    showRendering();
    // The work gets copies of the theme and the source and does not capture this, so it touches no
    // member of the sheet. Members change only in the second function.
    inBackground(
        this,
        [theme, source = *m_source] {
            // Colour effect first, then the shape, with 0 for a theme that has none. If the first
            // step fails, shaping is skipped and its error is the one reported.
            Result<DockArtwork> rendered = theme.render(source);
            if (rendered)
                rendered = rendered->shaped(theme.shape.value_or(0));
            if (!rendered)
                return Rendering{std::nullopt, rendered.error().localizedDescription()};
            return Rendering{*rendered, QString()};
        },
        [this, run, theme](const Rendering& result) {
            // A later edit started another rendering: this one is out of date.
            if (run != m_renders)
                return;
            // Cleared before showRendering, which would otherwise keep the spinner up.
            m_rendering = false;
            m_rendered = result.artwork;
            // Set after a failure as well; the use button then stays off because m_rendered is
            // empty.
            m_renderedTheme = theme;
            m_renderProblem = result.artwork ? QString() : tr("The preview couldn’t be drawn: %1").arg(result.problem);
            showRendering();
            // Turns the use button on or off for the new result. It starts no further run while
            // the bound theme is still the requested one.
            refresh();
        });
}

void IconThemeEditor::showRendering()
{
    if (!m_renderedStack)
        return;
    if (m_rendering) {
        m_renderedStack->setCurrentIndex(1);
        return;
    }
    // A rendering that succeeded but can't be decoded gives a null pixmap as well. It has no
    // problem text of its own, so the general sentence below is shown.
    const QPixmap image = m_rendered ? picture(*m_rendered, devicePixelRatioF()) : QPixmap();
    if (!image.isNull()) {
        m_renderedImage->setPixmap(image);
        m_renderedStack->setCurrentIndex(0);
        return;
    }
    m_renderedProblem->setText(m_renderProblem.isEmpty() ? tr("The preview couldn’t be drawn.") : m_renderProblem);
    m_renderedStack->setCurrentIndex(2);
}

// An empty path, as from a missing panel function, leaves the theme and the last message as they
// were.
void IconThemeEditor::importTheme()
{
    const QString path = m_open ? m_open(this) : QString();
    if (path.isEmpty())
        return;
    const IconThemeFile::Imported imported = IconThemeFile::read(path, m_theme().shape);
    // Set for a refused file too, and before refresh, which puts it on screen. It stays until the
    // next import or export replaces it.
    m_fileMessage = imported.message;
    if (imported.theme)
        m_theme.write(*imported.theme);
    refresh();
}

// Checks validity itself, because it is public and can be called without going through the button
// that refresh disables.
void IconThemeEditor::exportTheme()
{
    const IconTheme theme = m_theme();
    if (!theme.valid())
        return;
    const QString path = m_save ? m_save(this, IconThemeFile::suggestedName(theme.name)) : QString();
    if (path.isEmpty())
        return;
    m_fileMessage = IconThemeFile::write(theme, path);
    refresh();
}
