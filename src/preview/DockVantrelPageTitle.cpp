/*
 * Builds a plain-text heading label and, through an accessibility factory, gives it an interface
 * with the heading role whose name follows the label's current text.
 */
#include "DockVantrelPageTitle.h"

#include "PreviewText.h"

#include <QAccessibleWidget>

namespace {

// Reads the title as it is now: pages and sheets change it after it is made.
class HeadingAccessible : public QAccessibleWidget
{
public:
    explicit HeadingAccessible(QLabel* label) : QAccessibleWidget(label, QAccessible::Heading) {}

    QString text(QAccessible::Text kind) const override
    {
        const QString given = QAccessibleWidget::text(kind);
        // A name the base class reports wins; the label's text only fills in for an empty one.
        if (kind == QAccessible::Name && given.isEmpty())
            return static_cast<QLabel*>(widget())->text();
        return given;
    }
};

QAccessibleInterface* headingFactory(const QString& className, QObject* object)
{
    // Null for other classes lets Qt go on to other factories.
    if (className == QLatin1String("DockVantrelPageTitle") && object && object->isWidgetType())
        return new HeadingAccessible(static_cast<QLabel*>(object));
    return nullptr;
}

} // namespace

DockVantrelPageTitle::DockVantrelPageTitle(const QString& title, QWidget* parent) : QLabel(parent)
{
    // The static's initialiser runs once, so many titles share one installed factory.
    static const bool installed = [] {
        QAccessible::installFactory(&headingFactory);
        return true;
    }();
    (void)installed;
    setTextFormat(Qt::PlainText);
    setText(title);
    setFont(PreviewText::font(PreviewText::titleSize, QFont::DemiBold, this));
}
