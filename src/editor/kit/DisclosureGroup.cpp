/*
 * The content's visibility and the arrow follow the expanded binding, which a click on the header
 * flips before refresh shows it. The binding is either the caller's or one over the group's own
 * flag.
 */
#include "DisclosureGroup.h"

#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The title of the group: flat text and arrow whether hovered, pressed or used, with the focus shown as the style
// shows it.
class DisclosureHeader : public QToolButton
{
public:
    using QToolButton::QToolButton;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter painter(this);
        QStyleOptionToolButton option;
        initStyleOption(&option);
        // Clearing these states keeps the style from drawing a raised, pressed or hovered button;
        // the focus state is left in.
        option.state &= ~(QStyle::State_Raised | QStyle::State_Sunken | QStyle::State_On | QStyle::State_MouseOver);
        painter.drawComplexControl(QStyle::CC_ToolButton, option);
    }
};

} // namespace

DisclosureGroup::DisclosureGroup(const QString& title, EditorBinding<bool> expanded, QWidget* parent)
    : QWidget(parent), m_expanded(std::move(expanded)), m_header(new DisclosureHeader), m_content(new QWidget),
      m_stack(new QVBoxLayout(m_content))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    m_header->setText(title);
    m_header->setAccessibleName(title);
    m_header->setAutoRaise(true);
    m_header->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_header->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_stack->setSpacing(6);
    column->addWidget(m_header, 0, Qt::AlignLeft);
    column->addWidget(m_content);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    connect(m_header, &QToolButton::clicked, this, [this] {
        // The handler reads m_expanded at the time of the click, so it also works with the binding
        // that the other constructor puts in later.
        m_expanded.write(!m_expanded());
        refresh();
    });
    refresh();
}

// Builds the group through the first constructor, then binds it to m_ownExpansion. The lambdas
// capture this, so the binding is tied to this one widget. The second refresh shows the group by
// that flag.
DisclosureGroup::DisclosureGroup(const QString& title, QWidget* content, QWidget* parent)
    : DisclosureGroup(title, EditorBinding<bool>{}, parent)
{
    m_expanded = {[this] { return m_ownExpansion; },
                  [this](const bool& on) {
                      m_ownExpansion = on;
                  }};
    m_stack->addWidget(content);
    refresh();
}

bool DisclosureGroup::isExpanded() const
{
    // isVisibleTo asks whether the content would show if the group did, so the answer holds while
    // the group itself is hidden, where isVisible would give false.
    return m_content->isVisibleTo(this);
}

void DisclosureGroup::refresh()
{
    const bool expanded = m_expanded();
    m_header->setArrowType(expanded ? Qt::DownArrow : Qt::RightArrow);
    // A hidden widget takes no room in the layout, so a closed group shrinks to its header.
    m_content->setVisible(expanded);
}
