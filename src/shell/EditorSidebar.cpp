#include "EditorSidebar.h"

#include "EditorPages.h"
#include "SidebarButton.h"
#include "editor/frame/EditorPage.h"
#include "editor/frame/SidebarRules.h"
#include "editor/frame/Varnokit.h"
#include "editor/kit/LinkButton.h"
#include "editor/kit/PageSymbol.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QFont scaled(QFont font, double scale, QFont::Weight weight)
{
    font.setPointSizeF(font.pointSizeF() * scale);
    font.setWeight(weight);
    return font;
}

// A symbol before a text, both in one font; the symbol drawn in the label's text colour.
class SymbolTitle : public QWidget
{
public:
    SymbolTitle(const QString& symbol, const QString& text, QWidget* parent) : QWidget(parent), m_symbol(symbol)
    {
        m_text = new QLabel(text, this);
        m_icon = new QLabel(this);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(9, 0, 9, 0);
        row->setSpacing(6);
        row->addWidget(m_icon);
        row->addWidget(m_text, 1);
        setAccessibleName(text);
    }

protected:
    void changeEvent(QEvent* event) override
    {
        QWidget::changeEvent(event);
        if (event->type() == QEvent::FontChange)
            m_text->setFont(font());
        if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange)
            paintSymbol();
    }
    void showEvent(QShowEvent* event) override
    {
        QWidget::showEvent(event);
        paintSymbol();
    }

private:
    void paintSymbol()
    {
        const double side = QFontMetricsF(font()).height();
        m_icon->setPixmap(
            PageSymbol::pixmap(m_symbol, side, palette().color(QPalette::WindowText), devicePixelRatioF()));
    }

    QString m_symbol;
    QLabel* m_text;
    QLabel* m_icon;
};

} // namespace

EditorSidebar::EditorSidebar(Varnokit& editor, const EditorPages& pages, QWidget* parent)
    : QWidget(parent), m_editor(editor)
{
    setObjectName(QStringLiteral("sidebar"));
    setMinimumWidth(narrowestWidth);
    setMaximumWidth(widestWidth);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(10);
    auto* name = new SymbolTitle(QStringLiteral("dock.rectangle"), QStringLiteral("Dock Vantrel"), this);
    name->setObjectName(QStringLiteral("sidebarTitle"));
    name->setFont(scaled(font(), 1.08, QFont::DemiBold));
    column->addWidget(name);
    for (const SidebarRules::Group& rules : SidebarRules::groups())
        column->addWidget(group(rules.title, rules.sections, pages));

    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    divider->setForegroundRole(QPalette::Mid);
    auto* dividerRow = new QHBoxLayout;
    dividerRow->setContentsMargins(8, 0, 8, 0);
    dividerRow->addWidget(divider);
    column->addLayout(dividerRow);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(9, 0, 9, 0);
    auto* title = new QLabel(QStringLiteral("My Profiles"), this);
    title->setObjectName(QStringLiteral("profilesTitle"));
    title->setFont(scaled(font(), 0.92, QFont::DemiBold));
    header->addWidget(title);
    header->addStretch(1);
    m_saveNew = new QToolButton(this);
    m_saveNew->setObjectName(QStringLiteral("saveNewProfile"));
    m_saveNew->setAutoRaise(true);
    m_saveNew->setFocusPolicy(Qt::StrongFocus);
    m_saveNew->setToolTip(QStringLiteral("Save current Dock settings as a new profile"));
    m_saveNew->setAccessibleName(QStringLiteral("Save New Profile"));
    const int side = fontMetrics().height();
    m_saveNew->setIconSize(QSize(side, side));
    header->addWidget(m_saveNew);
    column->addLayout(header);
    connect(m_saveNew, &QToolButton::clicked, this, [this] {
        m_editor.selectSection(EditorSection::dock);
        m_editor.startSavingNewProfile();
    });

    m_saveCurrent = new LinkButton(QStringLiteral("Save Current Dock Settings…"), this);
    m_saveCurrent->setObjectName(QStringLiteral("saveCurrentDockSettings"));
    m_saveCurrent->setFont(scaled(font(), 0.85, QFont::Normal));
    // Placed as the rows' texts are; its colour is the link button's palette.
    m_saveCurrent->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding: 2px 9px; border: none; }"));
    colourSaveNewSymbol();
    column->addWidget(m_saveCurrent);
    connect(m_saveCurrent, &QPushButton::clicked, this, [this] { m_editor.startSavingNewProfile(); });

    m_profiles = new QScrollArea(this);
    m_profiles->setObjectName(QStringLiteral("profileList"));
    m_profiles->setWidgetResizable(true);
    m_profiles->setFrameShape(QFrame::NoFrame);
    m_profiles->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_profiles->viewport()->setAutoFillBackground(false);
    auto* list = new QWidget;
    list->setAutoFillBackground(false);
    m_profileColumn = new QVBoxLayout(list);
    m_profileColumn->setContentsMargins(0, 0, 0, 0);
    m_profileColumn->setSpacing(3);
    m_profileColumn->addStretch(1);
    m_profiles->setWidget(list);
    // The list shows the sidebar's own background.
    list->setAutoFillBackground(false);
    column->addWidget(m_profiles, 1);
    column->addStretch(0);

    column->addWidget(group(QString(), SidebarRules::bottom(), pages));

    connect(&editor, &Varnokit::stateChanged, this, &EditorSidebar::refresh);
    connect(&editor, &Varnokit::busyChanged, this, &EditorSidebar::refresh);
    connect(&editor, &Varnokit::setupArrived, this, &EditorSidebar::refresh);
    refresh();
}

QWidget* EditorSidebar::group(const QString& title, const QList<EditorSection>& sections, const EditorPages& pages)
{
    auto* holder = new QWidget(this);
    auto* stack = new QVBoxLayout(holder);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(3);
    if (!title.isEmpty()) {
        auto* heading = new QLabel(title, holder);
        heading->setFont(scaled(font(), 0.85, QFont::DemiBold));
        heading->setForegroundRole(QPalette::PlaceholderText);
        heading->setContentsMargins(9, 0, 9, 0);
        stack->addWidget(heading);
    }
    for (EditorSection section : sections) {
        const EditorPage* page = pages.page(section);
        const QString pageTitle = page ? page->title() : EditorSections::rawValue(section);
        const QString symbol = page ? page->symbol() : EditorSections::symbol(section);
        auto* entry = new SidebarButton(pageTitle, symbol, holder);
        entry->setObjectName(QStringLiteral("sidebarEntry"));
        m_entries.insert(section, entry);
        m_symbols.insert(section, symbol);
        stack->addWidget(entry);
        connect(entry, &QAbstractButton::clicked, this, [this, section] { m_editor.selectSection(section); });
    }
    return holder;
}

QSize EditorSidebar::sizeHint() const
{
    return {idealWidth, QWidget::sizeHint().height()};
}

void EditorSidebar::refresh()
{
    setEnabled(!m_editor.busy());
    const bool blocked = m_editor.lockedFeatures().has_value();
    for (auto entry = m_entries.constBegin(); entry != m_entries.constEnd(); ++entry) {
        entry.value()->setSymbol(SidebarRules::entrySymbol(entry.key(), m_symbols.value(entry.key()), blocked));
        entry.value()->setSelected(SidebarRules::entrySelected(m_editor, entry.key()));
    }
    rebuildProfileRows();
    const QList<DockProfile>& profiles = m_editor.state().profiles.list;
    m_saveCurrent->setVisible(profiles.isEmpty());
    m_profiles->setVisible(!profiles.isEmpty());
    for (qsizetype i = 0; i < m_profileRows.size() && i < profiles.size(); ++i) {
        SidebarButton* row = m_profileRows.at(i);
        const SidebarRules::ProfileRow rules = SidebarRules::profileRow(m_editor, profiles.at(i));
        row->setSymbol(rules.symbol);
        row->setSelected(rules.selected);
        row->setEnabled(!rules.disabled);
        row->setToolTip(rules.toolTip);
        row->setAccessibleDescription(rules.accessibleDescription);
    }
}

void EditorSidebar::rebuildProfileRows()
{
    QList<QPair<QUuid, QString>> shown;
    for (const DockProfile& profile : m_editor.state().profiles.list)
        shown.append({profile.id, profile.name});
    if (shown == m_shownProfiles)
        return;
    m_shownProfiles = shown;
    for (SidebarButton* row : std::as_const(m_profileRows))
        row->deleteLater();
    m_profileRows.clear();
    QWidget* list = m_profiles->widget();
    for (qsizetype i = 0; i < shown.size(); ++i) {
        auto* row = new SidebarButton(shown.at(i).second, QStringLiteral("square.on.square"), list);
        row->setObjectName(QStringLiteral("profileRow"));
        m_profileColumn->insertWidget(int(i), row);
        m_profileRows.append(row);
        connect(row, &QAbstractButton::clicked, this, [this, id = shown.at(i).first] {
            for (const DockProfile& profile : m_editor.state().profiles.list) {
                if (profile.id == id) {
                    m_editor.selectDockProfile(profile);
                    return;
                }
            }
        });
    }
}

void EditorSidebar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QColor tone = palette().color(QPalette::WindowText);
    tone.setAlphaF(0.045F);
    painter.fillRect(rect(), tone);
}

void EditorSidebar::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && m_saveNew)
        colourSaveNewSymbol();
}

void EditorSidebar::colourSaveNewSymbol()
{
    const int side = m_saveNew->iconSize().width();
    m_saveNew->setIcon(PageSymbol::pixmap(QStringLiteral("plus"), side, palette().color(QPalette::WindowText), 2));
}
