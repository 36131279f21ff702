#include "ConfirmationBox.h"

#include "editor/kit/ProminentButton.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

namespace {

// In average characters: the widest an explanation runs before it wraps, and the least room for the text.
constexpr int readingWidth = 60;
constexpr int shortestWidth = 34;

} // namespace

ConfirmationBox::ConfirmationBox(const QString& title, const QString& message, const QString& actionText, Action action,
                                 QWidget* parent)
    : QMessageBox(parent), m_kind(action),
      m_action(action == Action::destructive ? new ProminentButton(actionText, ProminentButton::Role::destructive)
                                             : new QPushButton(actionText))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    setIcon(QMessageBox::Warning);
    setTextFormat(Qt::PlainText);
    setWindowTitle(title);
    setText(title);
    if (!message.isEmpty())
        setInformativeText(message);
    m_action->setObjectName(QStringLiteral("confirm"));
    addButton(m_action, actionRole());
    setDefaultButton(addButton(QMessageBox::Cancel));
    if (auto* question = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        QFont semibold = question->font();
        semibold.setWeight(QFont::DemiBold);
        question->setFont(semibold);
    }
}

QMessageBox::ButtonRole ConfirmationBox::actionRole() const
{
    return m_kind == Action::destructive ? QMessageBox::DestructiveRole : QMessageBox::AcceptRole;
}

void ConfirmationBox::showEvent(QShowEvent* event)
{
    // The message box sizes itself as it shows, from the least room its labels ask for.
    fitText();
    QMessageBox::showEvent(event);
}

void ConfirmationBox::fitText()
{
    auto* question = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!question)
        return;
    const QFontMetrics metrics(question->font());
    const int reading = readingWidth * metrics.averageCharWidth();
    const int shortest = shortestWidth * metrics.averageCharWidth();
    // The question never wraps but past the reading width; room for it and the explanation beside it.
    const int titleWidth = metrics.horizontalAdvance(question->text()) + 1;
    question->setMinimumWidth(std::max(shortest, std::min(titleWidth, reading)));
    if (auto* explanation = findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"))) {
        const int messageWidth = QFontMetrics(explanation->font()).horizontalAdvance(explanation->text()) + 1;
        explanation->setMinimumWidth(std::max(shortest, std::min(messageWidth, reading)));
    }
}
