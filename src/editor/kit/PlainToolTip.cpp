#include "PlainToolTip.h"

#include <QTextDocument>

QString PlainToolTip::of(const QString& text)
{
    // Plain text stays plain: accessibility reads a widget's tooltip as its description, markup and all.
    if (!Qt::mightBeRichText(text))
        return text;
    return QStringLiteral("<p style=\"white-space:pre\">") + text.toHtmlEscaped() + QStringLiteral("</p>");
}
