/*
 * Stacks an optional title over a card that holds the caller's layout. The card is a private child
 * widget that asks its group at paint time whether to add the accent border, so the flag lives in
 * one place and a change needs only a repaint.
 */
#include "ExtrasGroupBox.h"

#include "CardSurface.h"
#include "preview/ContinuousRoundedRect.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

class Box : public QWidget
{
public:
    Box(const ExtrasGroupBox& group, QWidget* parent) : QWidget(parent), m_group(group) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QRectF bounds(rect());
        CardSurface::paint(painter, bounds, palette(), {0.045f, 0.1f}, true);
        if (m_group.outlined()) {
            QColor accent = palette().color(QPalette::Highlight);
            accent.setAlphaF(0.55f);
            painter.setPen(QPen(accent, 1));
            painter.drawPath(ContinuousRoundedRect::strokeBorderPath(bounds, CardSurface::radius, 1));
        }
    }

private:
    const ExtrasGroupBox& m_group;
};

} // namespace

// The box receives the group while it is still being constructed; it only stores the reference and
// first reads it when painting.
ExtrasGroupBox::ExtrasGroupBox(const QString& title, QWidget* parent) : QWidget(parent), m_box(new Box(*this, this))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    if (!title.isEmpty()) {
        m_title = new QLabel(title, this);
        m_title->setObjectName(QStringLiteral("groupBoxTitle"));
        m_title->setTextFormat(Qt::PlainText);
        QFont bold = m_title->font();
        bold.setWeight(QFont::DemiBold);
        m_title->setFont(bold);
        column->addWidget(m_title);
    }
    column->addWidget(m_box);
}

QString ExtrasGroupBox::title() const
{
    return m_title ? m_title->text() : QString();
}

void ExtrasGroupBox::setContent(QLayout* content)
{
    // Overrides the margins the caller set on the layout.
    content->setContentsMargins(8, 8, 8, 8);
    // The box takes ownership of the layout. A widget that already has a layout refuses another,
    // so this works once per group.
    m_box->setLayout(content);
}

void ExtrasGroupBox::setOutlined(bool outlined)
{
    if (outlined == m_outlined)
        return;
    m_outlined = outlined;
    // The border is painted by the box, so the box is what needs the repaint.
    m_box->update();
}
