/*
 * Builds the About page once in the constructor and afterwards changes only two parts of it: the
 * icon, which is repainted, and the update block, whose status row is thrown away and rebuilt.
 * Texts, links and the state of the check come from AboutPageState; clicks go back to it, and its
 * changed signal leads to refreshStatus(). The helpers at the top give labels and link buttons one
 * common look and behaviour. Object names are set on the parts that can be looked up from outside.
 */
#include "DockVantrelAbout.h"

#include "AboutPageState.h"
#include "DockVantrelIcon.h"
#include "editor/kit/ProminentButton.h"
#include "editor/kit/SecondaryText.h"
#include "preview/DockVantrelPageTitle.h"
#include "preview/PreviewText.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The application's current icon, scaled to fit; no text, so nothing is announced for it.
class AppIconView : public QWidget
{
public:
    explicit AppIconView(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("appIcon"));
        setFixedSize(64, 64);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // The icon is fetched at each paint and not stored, so a plain update() is enough to show
        // a new one.
        DockVantrelIcon::shared().currentIcon().paint(&painter, rect(), Qt::AlignCenter);
    }
};

// The format is set to plain before the text goes in, so markup in a version line or in release
// notes is shown literally and not interpreted.
QLabel* label(const QString& text, QWidget* parent, const QString& name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

// A flat button styled as a link keeps a button's keyboard focus and click signal. Its colour
// comes from the palette, so it follows the light or dark scheme.
QPushButton* linkButton(const QString& title, QWidget* parent, std::function<void()> action)
{
    auto* button = new QPushButton(title, parent);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton { border: none; padding: 0; color: palette(link); "
                                         "text-align: left; }"));
    // The button is also the context of the connection, so the action is dropped together with it.
    QObject::connect(button, &QPushButton::clicked, button, std::move(action));
    return button;
}

} // namespace

// The page owns its AboutPageState as a child, but updateCheck is passed on by reference and has
// to outlive the page.
DockVantrelAbout::DockVantrelAbout(UpdateCheckState& updateCheck, std::function<void()> checkForUpdates,
                                   QWidget* parent)
    : QWidget(parent), m_state(new AboutPageState(updateCheck, std::move(checkForUpdates), this))
{
    setObjectName(QStringLiteral("aboutPage"));
    auto* page = new QVBoxLayout(this);
    // The window's other pages keep their content this far from its edges.
    page->setContentsMargins(24, 24, 24, 24);
    page->setSpacing(20);
    page->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    page->addWidget(new DockVantrelPageTitle(QStringLiteral("About"), this));

    auto* identity = new QHBoxLayout;
    identity->setSpacing(15);
    m_icon = new AppIconView(this);
    identity->addWidget(m_icon, 0, Qt::AlignVCenter);
    auto* nameColumn = new QWidget(this);
    auto* names = new QVBoxLayout(nameColumn);
    names->setContentsMargins(0, 0, 0, 0);
    names->setSpacing(5);
    QLabel* name = label(QStringLiteral("Dock Vantrel"), nameColumn, QStringLiteral("appName"));
    name->setFont(PreviewText::font(15, QFont::DemiBold, name));
    names->addWidget(name);
    // Without a version the line is left out altogether, so no empty label takes up spacing under
    // the name.
    if (const std::optional<QString> version = m_state->versionLine()) {
        QLabel* line = SecondaryText::shown(label(*version, nameColumn, QStringLiteral("versionLine")));
        line->setTextInteractionFlags(Qt::TextSelectableByMouse);
        names->addWidget(line);
    }
    identity->addWidget(nameColumn, 0, Qt::AlignVCenter);
    // The stretch takes the spare width, which keeps the icon and the name together at the left.
    identity->addStretch();
    page->addLayout(identity);

    auto* support = new QVBoxLayout;
    support->setSpacing(9);
    QLabel* heading = label(QStringLiteral("Support"), this, QStringLiteral("supportHeading"));
    heading->setFont(PreviewText::font(13, QFont::DemiBold, heading));
    support->addWidget(heading);
    auto* mails = new QHBoxLayout;
    mails->setSpacing(14);
    // Each button captures its own copy of the address, because the loop's link is gone by the
    // time of a click.
    for (const AboutPageState::Link& link : m_state->mailLinks())
        mails->addWidget(linkButton(link.title, this, [this, url = link.url] { m_state->openLink(url); }));
    mails->addStretch();
    support->addLayout(mails);
    const AboutPageState::Link notes = m_state->releaseNotesLink();
    support->addWidget(linkButton(notes.title, this, [this, url = notes.url] { m_state->openLink(url); }), 0,
                       Qt::AlignLeft);
    QLabel* note = SecondaryText::shown(label(AboutPageState::resetNote(), this, QStringLiteral("resetNote")));
    note->setFont(PreviewText::font(10, QFont::Normal, note));
    note->setWordWrap(true);
    support->addWidget(note);
    page->addLayout(support);

    // This layout is kept as a member because refreshStatus() appends the status row to it, below
    // the button's row.
    m_updateBlock = new QVBoxLayout;
    m_updateBlock->setSpacing(9);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->setSpacing(9);
    m_checkButton = new ProminentButton(QStringLiteral("Check for Updates…"), ProminentButton::Role::standard, this);
    m_checkButton->setObjectName(QStringLiteral("checkForUpdates"));
    connect(m_checkButton, &QPushButton::clicked, this, [this] { m_state->checkForUpdates(); });
    buttonRow->addWidget(m_checkButton);
    buttonRow->addStretch();
    m_updateBlock->addLayout(buttonRow);
    page->addLayout(m_updateBlock);
    // The stretch below the update block absorbs the spare height, so the blocks above stay at the
    // top when a status row comes or goes.
    page->addStretch();

    // QWidget::update has several overloads; qOverload<>() picks the one without arguments.
    connect(&DockVantrelIcon::shared(), &DockVantrelIcon::iconChanged, m_icon, qOverload<>(&QWidget::update));
    connect(m_state, &AboutPageState::changed, this, &DockVantrelAbout::refreshStatus);
    // The first call shows the state as it already is, for instance a check that began before the
    // page was built.
    refreshStatus();
}

// A window icon can change without iconChanged from DockVantrelIcon, so both icon events also
// cause a repaint. The event still goes on to QWidget.
bool DockVantrelAbout::event(QEvent* event)
{
    if (event->type() == QEvent::ApplicationWindowIconChange || event->type() == QEvent::WindowIconChange)
        m_icon->update();
    return QWidget::event(event);
}

// The row is rebuilt whole because its kinds differ in layout and widgets. The button is updated
// first, so it is right even when there is no row and the method returns early.
void DockVantrelAbout::refreshStatus()
{
    m_checkButton->setEnabled(m_state->checkButtonEnabled());
    // Deleting the widget also takes it out of m_updateBlock, along with its children. The pointer
    // is then cleared because the early return below leaves no row behind.
    delete m_statusRow;
    m_statusRow = nullptr;
    const AboutPageState::StatusRow row = m_state->statusRow();
    if (row.kind == AboutPageState::StatusRow::Kind::none)
        return;
    m_statusRow = new QWidget(this);
    m_statusRow->setObjectName(QStringLiteral("updateStatus"));
    switch (row.kind) {
    // This kind has already returned above; the case keeps the switch complete.
    case AboutPageState::StatusRow::Kind::none:
        break;
    case AboutPageState::StatusRow::Kind::checking: {
        auto* layout = new QHBoxLayout(m_statusRow);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(9);
        auto* progress = new QProgressBar(m_statusRow);
        progress->setObjectName(QStringLiteral("updateProgress"));
        // Minimum and maximum are both 0, which makes the bar a busy indicator without a
        // percentage.
        progress->setRange(0, 0);
        progress->setTextVisible(false);
        progress->setFixedSize(48, 10);
        // The bar has no visible text, so this name is what a screen reader can announce.
        progress->setAccessibleName(QStringLiteral("Checking for updates"));
        layout->addWidget(progress);
        layout->addWidget(SecondaryText::shown(label(row.text, m_statusRow, QStringLiteral("updateStatusText"))));
        layout->addStretch();
        break;
    }
    case AboutPageState::StatusRow::Kind::message: {
        auto* layout = new QHBoxLayout(m_statusRow);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(SecondaryText::shown(label(row.text, m_statusRow, QStringLiteral("updateStatusText"))));
        break;
    }
    case AboutPageState::StatusRow::Kind::available: {
        auto* layout = new QVBoxLayout(m_statusRow);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(9);
        QLabel* headline = label(row.text, m_statusRow, QStringLiteral("updateHeadline"));
        // Only the weight is changed on a copy of the label's font, so family and size stay as
        // they were.
        QFont font = headline->font();
        font.setWeight(QFont::DemiBold);
        headline->setFont(font);
        layout->addWidget(headline);
        QLabel* notes = SecondaryText::shown(label(row.notes, m_statusRow, QStringLiteral("updateNotes")));
        notes->setWordWrap(true);
        layout->addWidget(notes);
        QPushButton* download =
            linkButton(QStringLiteral("Download Update"), m_statusRow, [this] { m_state->openDownload(); });
        download->setObjectName(QStringLiteral("downloadUpdate"));
        layout->addWidget(download, 0, Qt::AlignLeft);
        break;
    }
    }
    // The row is added last, once its content is complete; entering the layout is also what makes
    // it appear on a page that is already visible.
    m_updateBlock->addWidget(m_statusRow);
}
