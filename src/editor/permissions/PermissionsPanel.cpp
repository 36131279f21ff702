/*
 * Builds the page from two cards, one for the privacy permissions and one for System Integrity
 * Protection, and keeps them in step with the editor. State flows one way into the rows and the
 * SIP label: refresh() reads the hover-preview engine and the editor's state, and is reached
 * through the shared refresh list and the engine's two change signals. Layout is a separate path,
 * in which each resize lets arrangeFeatures() choose between a row and a column for the two
 * feature lists.
 */
#include "PermissionsPanel.h"

#include "PermissionSummary.h"
#include "editor/frame/EditorCard.h"
#include "editor/frame/PanelPieces.h"
#include "editor/frame/ShieldLabel.h"
#include "editor/frame/Varnokit.h"
#include "editor/kit/ReadableToggle.h"
#include "extras/DockHoverPreviews.h"
#include "preview/DockVantrelPageTitle.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>

using namespace PanelPieces;

namespace {

// Makes a heading with one dimmed label per feature. A label's object name is the feature text
// itself, so changing the wording also changes the name it is found by.
QWidget* featureList(const QString& title, const QStringList& features, QWidget* parent)
{
    auto* list = new QWidget(parent);
    list->setObjectName(QStringLiteral("sipFeatureList"));
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto* heading = new QLabel(title, list);
    QFont font = heading->font();
    font.setPointSizeF(font.pointSizeF() * 0.92);
    font.setWeight(QFont::DemiBold);
    heading->setFont(font);
    column->addWidget(heading);
    for (const QString& feature : features) {
        auto* entry = new QLabel(feature, list);
        entry->setObjectName(feature);
        entry->setForegroundRole(QPalette::PlaceholderText);
        column->addWidget(entry);
    }
    // Fixed in width, the list keeps its natural size instead of sharing out the card's spare
    // room.
    list->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    return list;
}

} // namespace

const QStringList& PermissionsPanel::sipEnabledFeatures()
{
    static const QStringList features{
        QStringLiteral("Standard Dock settings"),
        QStringLiteral("Window previews and Dock widgets"),
        QStringLiteral("App window and Finder sidebar corners"),
        QStringLiteral("Supported app icons"),
    };
    return features;
}

const QStringList& PermissionsPanel::sipDisabledFeatures()
{
    static const QStringList features{
        QStringLiteral("Custom native Dock themes"),
        QStringLiteral("Dock icon effects"),
        QStringLiteral("Finder file-selection corners"),
    };
    return features;
}

PermissionsPanel::PermissionsPanel(Varnokit& editor, QWidget* parent)
    : QWidget(parent), m_editor(editor),
      m_accessibility(new PermissionSummary(QStringLiteral("Accessibility"),
                                            QStringLiteral("Aligns background tint and selects windows from Dock "
                                                           "previews."))),
      m_screenRecording(new PermissionSummary(QStringLiteral("Screen Recording"),
                                              QStringLiteral("Provides live thumbnails of open windows."))),
      m_sip(new ShieldLabel(QString()))
{
    setObjectName(QStringLiteral("permissionsPanel"));
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(16);
    // This list is handed to the start-up toggle and later receives the panel's own refresh(), so
    // both are updated through the same channel.
    const Refreshes refreshes = refreshesOf(&editor, this);
    stack->addWidget(new DockVantrelPageTitle(QStringLiteral("Permissions & Security")), 0, Qt::AlignLeft);

    auto* privacy = new EditorCard(QStringLiteral("Privacy permissions"));
    m_accessibility->setObjectName(QStringLiteral("accessibilityPermission"));
    m_screenRecording->setObjectName(QStringLiteral("screenRecordingPermission"));
    privacy->addContent(m_accessibility);
    privacy->addContent(divider());
    privacy->addContent(m_screenRecording);
    QPushButton* previews = button(QStringLiteral("Window Preview Settings…"), QStringLiteral("windowPreviewSettings"));
    privacy->addContent(previews);
    stack->addWidget(privacy);
    connect(previews, &QPushButton::clicked, this, [this] { m_editor.selectSection(EditorSection::windowPreviews); });

    auto* sip = new EditorCard(QStringLiteral("System Integrity Protection"));
    m_sip->setObjectName(QStringLiteral("sipStatus"));
    QFont medium = m_sip->font();
    medium.setWeight(QFont::Medium);
    m_sip->setFont(medium);
    sip->addContent(m_sip);
    m_featureHolder = new QWidget;
    m_features = new QBoxLayout(QBoxLayout::LeftToRight, m_featureHolder);
    m_features->setContentsMargins(0, 0, 0, 0);
    // The order matters only in that both lists must be here before the first resize, since
    // arrangeFeatures() reads entries 0 and 1 without checking.
    m_featureLists = {
        featureList(QStringLiteral("Available with either SIP setting"), sipEnabledFeatures(), m_featureHolder),
        featureList(QStringLiteral("Requires SIP to be disabled on supported Macs"), sipDisabledFeatures(),
                    m_featureHolder)};
    for (QWidget* list : std::as_const(m_featureLists))
        m_features->addWidget(list, 0, Qt::AlignTop | Qt::AlignLeft);
    // The stretch takes the leftover space, so the lists stay together at the leading edge.
    m_features->addStretch(1);
    // The lists ask for no width of their own: they stack as soon as they no longer fit side by side.
    m_featureHolder->setMinimumWidth(1);
    sip->addContent(m_featureHolder);
    QPushButton* requirements = button(QStringLiteral("View Requirements"), QStringLiteral("viewRequirements"));
    sip->addContent(requirements);
    connect(requirements, &QPushButton::clicked, this, [this] { m_editor.showRequirements(); });
    // The switch shows the opposite of what is stored: turning it on writes false to
    // hideStartupReminder, and a stored true shows it off.
    sip->addContent(toggle(QStringLiteral("Show requirements at startup"), QStringLiteral("startupReminder"),
                           {[] { return !AppSettings::hideStartupReminder(); },
                            [](const bool& show) {
                                AppSettings::setHideStartupReminder(!show);
                            }},
                           refreshes));
    stack->addWidget(sip);

    refreshes->push_back([this] { refresh(); });
    // The editor may have no preview engine; then nothing is connected and refresh() reports both
    // permissions as not granted.
    if (DockHoverPreviews* engine = editor.hoverPreviews()) {
        connect(engine, &DockHoverPreviews::hasAccessibilityChanged, this, &PermissionsPanel::refresh);
        connect(engine, &DockHoverPreviews::hasScreenRecordingChanged, this, &PermissionsPanel::refresh);
    }
    // Comes last, once the toggle and refresh() are both in the list, so the first display already
    // has its values.
    runAll(refreshes);
}

bool PermissionsPanel::featuresSideBySide() const
{
    return m_features->direction() == QBoxLayout::LeftToRight;
}

// Safe to call at any time after construction, as it only copies current values into the widgets.
// A row whose grant hasn't changed ignores the call, so repeated refreshes cause no extra
// accessibility announcements.
void PermissionsPanel::refresh()
{
    const DockHoverPreviews* engine = m_editor.hoverPreviews();
    m_accessibility->setGranted(engine && engine->hasAccessibility());
    m_screenRecording->setGranted(engine && engine->hasScreenRecording());
    m_sip->setText(m_editor.state().setup.sip.label());
    // The accessible name is set from the label's own text, so the two can't drift apart when the
    // status changes.
    m_sip->setAccessibleName(m_sip->text());
}

void PermissionsPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    arrangeFeatures();
}

// Turns the existing layout instead of rebuilding it, so the lists remain the same widgets. With
// natural widths of 180 and 260, the row needs 180 + 24 + 260 = 464 points; a panel 492 wide
// leaves exactly 492 - 28 = 464 and keeps them side by side, while at 491 they stack with a gap of
// 12.
void PermissionsPanel::arrangeFeatures()
{
    // Side by side when both fit at their natural widths, 24 points apart, inside the card's padding of 14.
    const int natural = m_featureLists.at(0)->sizeHint().width() + 24 + m_featureLists.at(1)->sizeHint().width();
    const int room = width() - 2 * 14;
    const bool wide = natural <= room;
    m_features->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    m_features->setSpacing(wide ? 24 : 12);
}
