#include "DockVantrelPageTitle.h"

#include "PreviewText.h"

#include <QAccessibleWidget>

namespace {

QAccessibleInterface* headingFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("DockVantrelPageTitle") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Heading);
    return nullptr;
}

} // namespace

DockVantrelPageTitle::DockVantrelPageTitle(const QString& title, QWidget* parent) : QLabel(parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(&headingFactory);
        return true;
    }();
    (void)installed;
    setTextFormat(Qt::PlainText);
    setText(title);
    setFont(PreviewText::font(PreviewText::titleSize, QFont::DemiBold, this));
    setAccessibleName(title);
}
