/*
 * Shows two headed sentences, one for the Dock and one for Finder, taken from a setup snapshot.
 * The constructor lays out both description labels empty and then fills them through setSetup,
 * which can run again with a newer snapshot because it changes only the texts. No signal is
 * connected here, so the owner has to pass in each new snapshot.
 */
#include "NativeThemeCompatibilityDetails.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

QLabel* wrapped(const QString& text = QString())
{
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    // Editing a copy of the label's own policy keeps the height-for-width flag that word wrap
    // sets; a fresh policy would lose it.
    QSizePolicy wide = label->sizePolicy();
    wide.setHorizontalPolicy(QSizePolicy::Expanding);
    label->setSizePolicy(wide);
    return label;
}

} // namespace

NativeThemeCompatibilityDetails::NativeThemeCompatibilityDetails(const DockVantrelSetup& setup, QWidget* parent)
    : QWidget(parent), m_dock(wrapped()), m_finder(wrapped())
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(8);
    // The description is a member label made beforehand, so setSetup can still reach it; the
    // heading is not kept.
    const auto row = [rows](const QString& title, QLabel* description) {
        auto* lines = new QVBoxLayout;
        lines->setSpacing(3);
        QLabel* heading = wrapped(title);
        QFont font = heading->font();
        font.setWeight(QFont::Medium);
        heading->setFont(font);
        description->setForegroundRole(QPalette::PlaceholderText);
        lines->addWidget(heading);
        lines->addWidget(description);
        rows->addLayout(lines);
    };
    m_dock->setObjectName(QStringLiteral("dockCompatibility"));
    m_finder->setObjectName(QStringLiteral("finderCompatibility"));
    row(QStringLiteral("Dock themes and icon effects"), m_dock);
    row(QStringLiteral("Finder file-selection corners"), m_finder);
    setSetup(setup);
}

void NativeThemeCompatibilityDetails::setSetup(const DockVantrelSetup& setup)
{
    m_dock->setText(setup.compatibilityDescription(NativeThemeBinaries::Target::dock));
    m_finder->setText(setup.compatibilityDescription(NativeThemeBinaries::Target::finder));
}

QLabel* NativeThemeCompatibilityDetails::description(NativeThemeBinaries::Target target) const
{
    // A target other than dock gets the Finder label.
    return target == NativeThemeBinaries::Target::dock ? m_dock : m_finder;
}
