/*
 * Shows one permission as a title, a state text and a smaller detail, and gives assistive
 * technology a single text for all three. The constructor builds the labels and, once per process,
 * installs a factory that supplies the accessible object for such rows. Later changes go through
 * setGranted(), which updates the label first and then announces a new name, because the
 * accessible object composes that name afresh through spoken() when asked.
 */
#include "PermissionSummary.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Presents the row as a leaf of static text: it reports no children, so the three labels aren't
// read again one by one, and its name is computed on request instead of stored.
class PermissionSummaryAccessible : public QAccessibleWidget
{
public:
    explicit PermissionSummaryAccessible(PermissionSummary* row) : QAccessibleWidget(row, QAccessible::StaticText) {}

    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name)
            return static_cast<PermissionSummary*>(widget())->spoken();
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface* accessibleOf(const QString& className, QObject* object)
{
    // Qt asks the factory about other classes too; null leaves those to other factories.
    if (className == QLatin1String("PermissionSummary"))
        if (auto* row = qobject_cast<PermissionSummary*>(object))
            return new PermissionSummaryAccessible(row);
    return nullptr;
}

} // namespace

PermissionSummary::PermissionSummary(const QString& title, const QString& detail, QWidget* parent)
    : QWidget(parent), m_title(new QLabel(title, this)), m_state(new QLabel(this)), m_detail(new QLabel(detail, this))
{
    static const bool installed = [] {
        QAccessible::installFactory(accessibleOf);
        return true;
    }();
    Q_UNUSED(installed);
    // The state stands at the card's trailing edge.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto* row = new QHBoxLayout;
    QFont medium = m_title->font();
    medium.setWeight(QFont::Medium);
    m_title->setFont(medium);
    row->addWidget(m_title);
    row->addStretch(1);
    m_state->setObjectName(QStringLiteral("permissionState"));
    m_state->setForegroundRole(QPalette::PlaceholderText);
    row->addWidget(m_state);
    column->addLayout(row);
    QFont callout = m_detail->font();
    callout.setPointSizeF(callout.pointSizeF() * 0.92);
    m_detail->setFont(callout);
    // One line at the window's smallest size; the page grows to hold it.
    m_detail->setWordWrap(false);
    m_detail->setForegroundRole(QPalette::PlaceholderText);
    column->addWidget(m_detail);
    // m_granted starts false and setGranted(false) then returns early, so without this first text
    // the state label would stay empty until a grant.
    m_state->setText(stateText());
}

void PermissionSummary::setGranted(bool granted)
{
    if (granted == m_granted)
        return;
    m_granted = granted;
    m_state->setText(stateText());
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

QString PermissionSummary::stateText() const
{
    return m_granted ? QStringLiteral("Granted") : QStringLiteral("Not granted");
}

QString PermissionSummary::spoken() const
{
    return m_title->text() + QStringLiteral(", ") + stateText() + QStringLiteral(", ") + m_detail->text();
}
