#include "LayoutChecks.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QTest>

namespace LayoutChecks {

void verifyTextsWhole(const QWidget& view)
{
    for (const QLabel* label : view.findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty())
            continue;
        if (label->wordWrap())
            QVERIFY2(label->height() >= label->heightForWidth(label->width()), qPrintable(label->text()));
        else
            QVERIFY2(QFontMetrics(label->font()).horizontalAdvance(label->text()) <= label->contentsRect().width(),
                     qPrintable(label->text()));
    }
    for (const QAbstractButton* button : view.findChildren<QAbstractButton*>()) {
        if (button->isVisible())
            QVERIFY2(button->width() >= button->minimumSizeHint().width(), qPrintable(button->text()));
    }
    for (const QFrame* line : view.findChildren<QFrame*>()) {
        if (line->isVisible() && line->frameShape() == QFrame::HLine)
            QVERIFY2(line->width() > view.width() / 2, qPrintable(QString::number(line->width())));
    }
}

void verifyWidgetsWhole(const QWidget& view, bool insideView)
{
    for (const QWidget* widget : view.findChildren<QWidget*>()) {
        if (!widget->isVisible())
            continue;
        const QString name =
            QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char(' ') + widget->objectName();
        QVERIFY2(widget->width() >= widget->minimumSizeHint().width(), qPrintable(name));
        if (widget->hasHeightForWidth())
            QVERIFY2(widget->height() >= widget->heightForWidth(widget->width()), qPrintable(name));
        else if (qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QLabel*>(widget))
            QVERIFY2(widget->height() >= widget->sizeHint().height(), qPrintable(name));
        if (insideView)
            QVERIFY2(view.rect().contains(QRect(widget->mapTo(&view, QPoint(0, 0)), widget->size())),
                     qPrintable(name));
    }
}

} // namespace LayoutChecks
