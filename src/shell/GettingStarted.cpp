#include "GettingStarted.h"

#include "DockVantrelIcon.h"
#include "SheetFit.h"
#include "editor/kit/ProminentButton.h"
#include "editor/kit/SecondaryText.h"
#include "model/AppSettings.h"
#include "platform/UrlOpener.h"
#include "preview/ContinuousRoundedRect.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int sheetWidth = 570;
constexpr int sheetPadding = 24;
constexpr int maximumScrollHeight = 430;

QLabel* label(const QString& text, const QString& objectName = {})
{
    auto* result = new QLabel(text);
    result->setWordWrap(true);
    result->setTextFormat(Qt::PlainText);
    if (!objectName.isEmpty())
        result->setObjectName(objectName);
    return result;
}

QLabel* withFont(QLabel* text, double scale, QFont::Weight weight)
{
    QFont font = text->font();
    font.setPointSizeF(font.pointSizeF() * scale);
    font.setWeight(weight);
    text->setFont(font);
    return text;
}

QFrame* divider()
{
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

QVBoxLayout* stack(QWidget* owner, int spacing, int topPadding = 0)
{
    auto* layout = new QVBoxLayout(owner);
    layout->setSpacing(spacing);
    layout->setContentsMargins(0, topPadding, 0, 0);
    return layout;
}

// Opened by the system's handler for the address, through the opener.
QLabel* link(const QString& title, const QString& address, const QString& objectName)
{
    auto* result = new QLabel(QStringLiteral("<a href=\"%1\">%2</a>").arg(address.toHtmlEscaped(), title));
    result->setObjectName(objectName);
    result->setTextFormat(Qt::RichText);
    result->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    QObject::connect(result, &QLabel::linkActivated, result, [address] { UrlOpener::open(QUrl(address)); });
    return withFont(result, 0.85, QFont::Normal);
}

// The outline of a shield, the SIP label's symbol, in the text colour of the scheme in use at each paint.
class ShieldSymbol : public QWidget
{
public:
    ShieldSymbol()
    {
        setObjectName(QStringLiteral("sipSymbol"));
        setFixedSize(16, 16);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.moveTo(8, 1.5);
        path.lineTo(14, 3.5);
        path.cubicTo(14, 9, 12, 12.5, 8, 14.5);
        path.cubicTo(4, 12.5, 2, 9, 2, 3.5);
        path.closeSubpath();
        painter.setPen(QPen(palette().color(QPalette::WindowText), 1.4));
        painter.drawPath(path);
    }
};

// The command row's background: the text colour of the scheme in use at 5.5 % opacity, read at each paint so
// that it follows a Light/Dark change (a style sheet would keep the palette of the scheme it was made in).
class CommandRowBackground : public QWidget
{
public:
    static constexpr qreal shadeOpacity = 0.055;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QColor shade = palette().color(QPalette::WindowText);
        shade.setAlphaF(float(shadeOpacity));
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(shade);
        painter.drawPath(ContinuousRoundedRect::path(QRectF(rect()), 6));
    }
};

// The details area: as tall as its content at the sheet's width, up to maximumScrollHeight, then scrolling.
class DetailsArea : public QScrollArea
{
public:
    explicit DetailsArea(int width) : m_width(width) {}

    QSize sizeHint() const override
    {
        const int frame = 2 * frameWidth();
        const int contentWidth = m_width - frame - verticalScrollBar()->sizeHint().width();
        const int contentHeight = widget() ? widget()->heightForWidth(contentWidth) : 0;
        const int height = contentHeight > 0 ? contentHeight : (widget() ? widget()->sizeHint().height() : 0);
        return QSize(m_width, std::min(height + frame, maximumScrollHeight));
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

private:
    int m_width;
};

} // namespace

GettingStarted::GettingStarted(bool isOnboarding, QWidget* parent)
    : GettingStarted(DockVantrelSetup::read(), isOnboarding, parent)
{
}

GettingStarted::GettingStarted(DockVantrelSetup setup, bool isOnboarding, QWidget* parent)
    : QDialog(parent), m_text(std::move(setup), isOnboarding)
{
    setObjectName(QStringLiteral("gettingStarted"));
    setWindowTitle(m_text.title());
    setFixedWidth(sheetWidth);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(sheetPadding, sheetPadding, sheetPadding, sheetPadding);
    rebuild();
}

void GettingStarted::checkAgain()
{
    m_text = GettingStartedText(DockVantrelSetup::read(), m_text.isOnboarding());
    rebuild();
}

void GettingStarted::rebuild()
{
    // The button that asked for this rebuild lives in the current body, so that body goes only at the next one.
    delete m_staleBody;
    m_staleBody = m_body;
    if (m_staleBody) {
        m_layout->removeWidget(m_staleBody);
        m_staleBody->hide();
        m_staleBody->setObjectName(QStringLiteral("staleBody"));
    }
    m_body = new QWidget(this);
    m_body->setObjectName(QStringLiteral("body"));
    auto* body = stack(m_body, 17);

    body->addWidget(header());
    body->addWidget(divider());

    auto* scroll = new DetailsArea(sheetWidth - 2 * sheetPadding);
    m_details = scroll;
    scroll->setObjectName(QStringLiteral("details"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll->setMaximumHeight(maximumScrollHeight);
    auto* content = new QWidget;
    auto* sections = stack(content, 15);
    sections->setContentsMargins(0, 0, 10, 0);
    sections->addWidget(availability());
    if (m_text.supportsNativeTheming())
        sections->addWidget(recoverySection());
    sections->addWidget(reenableSection());
    sections->addWidget(
        link(QStringLiteral("Apple’s macOS Recovery guide"), recoveryGuideAddress, QStringLiteral("recoveryGuide")));
    sections->addWidget(
        link(QStringLiteral("Apple’s SIP instructions"), sipInstructionsAddress, QStringLiteral("sipInstructions")));
    sections->addStretch();
    scroll->setWidget(content);
    body->addWidget(scroll);
    body->addWidget(divider());

    if (m_text.showsReminderCheckbox()) {
        auto* reminder = new QCheckBox(QStringLiteral("Don’t show this reminder at startup"));
        reminder->setObjectName(QStringLiteral("reminder"));
        reminder->setChecked(AppSettings::hideStartupReminder());
        connect(reminder, &QCheckBox::toggled, this, &AppSettings::setHideStartupReminder);
        body->addWidget(reminder);
    }

    auto* buttons = new QHBoxLayout;
    auto* again = new QPushButton(QStringLiteral("Check Again"));
    again->setObjectName(QStringLiteral("checkAgain"));
    again->setAutoDefault(false);
    connect(again, &QPushButton::clicked, this, &GettingStarted::checkAgain);
    auto* proceed = new ProminentButton(QStringLiteral("Continue"), ProminentButton::Role::standard);
    proceed->setObjectName(QStringLiteral("continue"));
    connect(proceed, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(again);
    buttons->addStretch();
    buttons->addWidget(proceed);
    body->addLayout(buttons);

    m_layout->addWidget(m_body);
    setWindowTitle(m_text.title());
    proceed->setFocus();
    fitHeight();
}

void GettingStarted::fitHeight()
{
    SheetFit::fitHeight(*this, sheetWidth);
}

QWidget* GettingStarted::header() const
{
    auto* header = new QWidget;
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(13);
    const QIcon icon = DockVantrelIcon::shared().currentIcon();
    if (!icon.isNull()) {
        auto* image = new QLabel;
        image->setObjectName(QStringLiteral("appIcon"));
        image->setPixmap(icon.pixmap(62, 62));
        image->setFixedSize(62, 62);
        image->setScaledContents(true);
        row->addWidget(image, 0, Qt::AlignVCenter);
    }
    auto* titles = new QWidget;
    auto* lines = stack(titles, 4);
    lines->addWidget(withFont(label(m_text.title(), QStringLiteral("title")), 1.45, QFont::DemiBold));
    lines->addWidget(SecondaryText::shown(label(m_text.systemLine(), QStringLiteral("systemLine"))));
    row->addWidget(titles, 1, Qt::AlignVCenter);
    return header;
}

QWidget* GettingStarted::availability()
{
    auto* section = new QWidget;
    auto* lines = stack(section, 6);
    auto* sipRow = new QHBoxLayout;
    sipRow->setSpacing(6);
    sipRow->addWidget(new ShieldSymbol, 0, Qt::AlignVCenter);
    sipRow->addWidget(withFont(label(m_text.sipLabel(), QStringLiteral("sipLabel")), 1.05, QFont::DemiBold), 1);
    lines->addLayout(sipRow);
    lines->addWidget(SecondaryText::shown(label(GettingStartedText::sipExplanation())));
    lines->addWidget(label(GettingStartedText::macOSRequirement()));

    auto* rows = new QWidget;
    auto* rowStack = stack(rows, 8, 4);
    for (const GettingStartedText::CompatibilityRow& row : m_text.compatibilityRows()) {
        auto* entry = new QWidget;
        auto* entryLines = stack(entry, 3);
        entryLines->addWidget(withFont(label(row.title), 1.0, QFont::Medium));
        entryLines->addWidget(SecondaryText::shown(label(row.description, QStringLiteral("compatibility"))));
        rowStack->addWidget(entry);
    }
    lines->addWidget(disclosureGroup(QStringLiteral("compatibilityGroup"),
                                     QStringLiteral("Advanced customization compatibility"), &m_showCompatibility,
                                     rows));
    if (const std::optional<QString> requirement = m_text.requirementLine())
        lines->addWidget(label(*requirement, QStringLiteral("requirementLine")));
    lines->addWidget(label(GettingStartedText::availableEverywhere()));
    return section;
}

QWidget* GettingStarted::recoverySection()
{
    auto* section = new QWidget;
    auto* parts = stack(section, 15);

    auto* steps = new QWidget;
    auto* lines = stack(steps, 7, 8);
    lines->addWidget(withFont(label(m_text.recoveryHeading()), 0.95, QFont::DemiBold));
    auto* numbered = new QGridLayout;
    numbered->setHorizontalSpacing(8);
    numbered->setVerticalSpacing(7);
    QFont digits = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    const QStringList recoverySteps = m_text.recoverySteps();
    for (int index = 0; index < recoverySteps.size(); ++index) {
        QLabel* number = SecondaryText::shown(label(QString::number(index + 1) + QLatin1Char('.')));
        number->setFont(digits);
        number->setWordWrap(false);
        numbered->addWidget(number, index, 0, Qt::AlignTop);
        numbered->addWidget(label(recoverySteps[index], QStringLiteral("recoveryStep")), index, 1, Qt::AlignTop);
    }
    numbered->setColumnStretch(1, 1);
    lines->addLayout(numbered);
    lines->addWidget(commandRow(GettingStartedText::disableCommand));
    lines->addWidget(SecondaryText::shown(label(GettingStartedText::recoveryFollowUp())));
    parts->addWidget(disclosureGroup(QStringLiteral("recoveryGroup"), QStringLiteral("Recovery steps for this Mac"),
                                     &m_showRecovery, steps));

    if (m_text.showsDeveloperToolsHint()) {
        auto* hint = new QWidget;
        hint->setObjectName(QStringLiteral("developerToolsHint"));
        auto* hintLines = stack(hint, 6);
        hintLines->addWidget(label(GettingStartedText::developerToolsHint()));
        hintLines->addWidget(commandRow(GettingStartedText::installToolsCommand));
        parts->addWidget(hint);
    }
    return section;
}

QWidget* GettingStarted::reenableSection()
{
    auto* content = new QWidget;
    auto* lines = stack(content, 7, 8);
    lines->addWidget(SecondaryText::shown(label(m_text.reenableIntro())));
    for (const QString& step : m_text.reenableSteps())
        lines->addWidget(SecondaryText::shown(label(step, QStringLiteral("reenableStep"))));
    lines->addWidget(commandRow(GettingStartedText::enableCommand));
    lines->addWidget(SecondaryText::shown(label(GettingStartedText::reenableFollowUp())));
    return disclosureGroup(QStringLiteral("reenableGroup"), QStringLiteral("How to turn SIP back on"), &m_showReenable,
                           content);
}

QWidget* GettingStarted::disclosureGroup(const QString& objectName, const QString& title, bool* expanded,
                                         QWidget* content)
{
    auto* group = new QWidget;
    group->setObjectName(objectName);
    auto* lines = stack(group, 0);
    auto* toggle = new QToolButton;
    toggle->setObjectName(objectName + QStringLiteral("Toggle"));
    toggle->setText(title);
    toggle->setCheckable(true);
    toggle->setChecked(*expanded);
    toggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toggle->setArrowType(*expanded ? Qt::DownArrow : Qt::RightArrow);
    toggle->setAutoRaise(true);
    lines->addWidget(toggle);
    lines->addWidget(content);
    content->setVisible(*expanded);
    connect(toggle, &QToolButton::toggled, this, [this, toggle, content, expanded](bool open) {
        *expanded = open;
        toggle->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
        content->setVisible(open);
        fitHeight();
    });
    return group;
}

QWidget* GettingStarted::commandRow(const QString& command)
{
    auto* row = new CommandRowBackground;
    row->setObjectName(QStringLiteral("commandRow"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(9, 5, 9, 5);
    auto* text = new QLabel(command);
    text->setObjectName(QStringLiteral("command"));
    text->setTextFormat(Qt::PlainText);
    text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* copy = new QPushButton(QStringLiteral("Copy"));
    copy->setObjectName(QStringLiteral("copy"));
    copy->setAutoDefault(false);
    copy->setAccessibleName(GettingStartedText::copyAccessibleName(command));
    connect(copy, &QPushButton::clicked, this, [command] {
        QClipboard* clipboard = QGuiApplication::clipboard();
        clipboard->clear();
        clipboard->setText(command);
    });
    layout->addWidget(text, 0, Qt::AlignVCenter);
    layout->addStretch();
    layout->addWidget(copy, 0, Qt::AlignVCenter);
    return row;
}
