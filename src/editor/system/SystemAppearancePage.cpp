#include "SystemAppearancePage.h"

#include "SystemAppearanceViews.h"
#include "editor/frame/Varnokit.h"

#include <QFrame>
#include <QScrollArea>
#include <QVBoxLayout>
#include <utility>

namespace {

// Ignores input while an action runs.
void idleOnly(Varnokit& editor, QWidget* widget)
{
    QObject::connect(&editor, &Varnokit::busyChanged, widget, [widget](bool busy) { widget->setEnabled(!busy); });
    widget->setEnabled(!editor.busy());
}

} // namespace

QWidget* SystemAppearancePage::makeContent(QWidget* parent)
{
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("systemAppearancePage"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* headerHolder = new QWidget(page);
    auto* headerMargins = new QVBoxLayout(headerHolder);
    headerMargins->setContentsMargins(24, 24, 24, 0);
    headerMargins->addWidget(SystemAppearanceViews::systemAppearanceHeader(m_editor, headerHolder));
    idleOnly(m_editor, headerHolder);
    column->addWidget(headerHolder);

    auto* content = new QWidget;
    auto* contentColumn = new QVBoxLayout(content);
    contentColumn->setContentsMargins(24, 12, 24, 24);
    contentColumn->addWidget(SystemAppearanceViews::systemAppearancePanel(m_editor, content));
    idleOnly(m_editor, content);
    auto* scroll = new QScrollArea(page);
    scroll->setObjectName(QStringLiteral("systemAppearanceScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll->setWidget(content);
    // The controls inside take the focus; the area scrolls to each as it does.
    scroll->setFocusPolicy(Qt::NoFocus);
    column->addWidget(scroll, 1);

    auto* divider = new QFrame(page);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    divider->setForegroundRole(QPalette::Mid);
    column->addWidget(divider);
    auto* barHolder = new QWidget(page);
    auto* barMargins = new QVBoxLayout(barHolder);
    barMargins->setContentsMargins(24, 12, 24, 12);
    barMargins->addWidget(SystemAppearanceViews::systemAppearanceActions(m_editor, barHolder));
    idleOnly(m_editor, barHolder);
    column->addWidget(barHolder);
    return page;
}

void SystemAppearancePage::selected()
{
    // Coming from another page starts on the app-window corners; choosing the page again while on it keeps the pane.
    if (std::exchange(m_shown, true))
        return;
    if (m_editor.state().systemAppearance.systemPane != SystemAppearancePane::windows)
        m_editor.changeState(
            [](VarnokitState& state) { state.systemAppearance.systemPane = SystemAppearancePane::windows; });
}
