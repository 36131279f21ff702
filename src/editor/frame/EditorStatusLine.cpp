#include "EditorStatusLine.h"

#include "ProgressSpinner.h"
#include "Varnokit.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace {

QPixmap symbol(Varnokit::StatusSymbol kind, const QColor& secondary, qreal ratio)
{
    QPixmap pixmap(QSize(14, 14) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    if (kind == Varnokit::StatusSymbol::checkmark) {
        painter.setPen(QPen(secondary, 1.3));
        painter.drawEllipse(QRectF(1, 1, 12, 12));
        QPainterPath tick;
        tick.moveTo(4, 7.2);
        tick.lineTo(6.2, 9.4);
        tick.lineTo(10, 4.8);
        painter.drawPath(tick);
    } else {
        const QColor orange(0xFF, 0x95, 0x00);
        painter.setPen(QPen(orange, 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath triangle;
        triangle.moveTo(7, 1.5);
        triangle.lineTo(13, 12.5);
        triangle.lineTo(1, 12.5);
        triangle.closeSubpath();
        painter.drawPath(triangle);
        painter.drawLine(QPointF(7, 5.5), QPointF(7, 8.5));
        painter.drawPoint(QPointF(7, 10.6));
    }
    return pixmap;
}

} // namespace

EditorStatusLine::EditorStatusLine(Varnokit* editor, QWidget* parent)
    : QWidget(parent), m_editor(editor), m_progress(new ProgressSpinner), m_symbol(new QLabel), m_text(new QLabel)
{
    setObjectName(QStringLiteral("statusLine"));
    setMinimumHeight(21 + 18);
    QFont font = this->font();
    font.setPointSizeF(font.pointSizeF() * 0.85);
    setFont(font);

    m_progress->setObjectName(QStringLiteral("statusProgress"));
    m_progress->setFixedSize(14, 14);
    m_symbol->setObjectName(QStringLiteral("statusSymbol"));
    m_symbol->setAccessibleName(QString());
    m_text->setObjectName(QStringLiteral("statusText"));
    // The secondary colour of whichever scheme the application uses now.
    m_text->setForegroundRole(QPalette::PlaceholderText);
    m_text->setTextFormat(Qt::PlainText);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(24, 9, 24, 9);
    row->setSpacing(8);
    row->addWidget(m_progress, 0, Qt::AlignVCenter);
    row->addWidget(m_symbol, 0, Qt::AlignVCenter);
    row->addWidget(m_text, 1, Qt::AlignVCenter);

    connect(editor, &Varnokit::statusChanged, this, &EditorStatusLine::refresh);
    connect(editor, &Varnokit::busyChanged, this, &EditorStatusLine::refresh);
    refresh();
}

void EditorStatusLine::refresh()
{
    const Varnokit::StatusSymbol kind = m_editor->statusSymbol();
    m_progress->setVisible(kind == Varnokit::StatusSymbol::progress);
    const bool mark = kind == Varnokit::StatusSymbol::checkmark || kind == Varnokit::StatusSymbol::warning;
    m_symbol->setVisible(mark);
    if (mark)
        m_symbol->setPixmap(symbol(kind, palette().color(QPalette::PlaceholderText), devicePixelRatioF()));
    const QString& status = m_editor->state().status;
    m_text->setVisible(!status.isEmpty());
    m_text->setText(status);
}

void EditorStatusLine::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        refresh();
}

void EditorStatusLine::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    QColor shade = palette().color(QPalette::Text);
    shade.setAlphaF(0.025f);
    painter.fillRect(rect(), shade);
}
