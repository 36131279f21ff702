/*
 * Builds a greeting, a sample Dock and a grid of cards once, and afterwards changes only their
 * contents and places. Three editor signals lead to refresh, which renews details and enabling; a
 * new width leads to layOut, which moves the cards. Clicks go back to the editor as a section to
 * select or a state change. The card and detail lists keep the order of OverviewCards::cards, and
 * refresh relies on that to pair them by index.
 */
#include "OverviewPanel.h"

#include "OverviewCards.h"
#include "editor/frame/Varnokit.h"
#include "editor/kit/PageSymbol.h"
#include "model/DockThemeDetails.h"
#include "platform/Background.h"
#include "preview/DockPreviewWidget.h"
#include "preview/PreviewChoiceButton.h"

#include <QAccessible>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace {

// Works on a copy and always sets the weight: a bold font passed without one comes back normal.
QFont scaled(QFont font, double scale, QFont::Weight weight = QFont::Normal)
{
    font.setPointSizeF(font.pointSizeF() * scale);
    font.setWeight(weight);
    return font;
}

QLabel* symbolImage(const QString& symbol, double side, const QColor& color, QWidget* parent)
{
    auto* image = new QLabel(parent);
    image->setPixmap(PageSymbol::pixmap(symbol, side, color, parent->devicePixelRatioF()));
    image->setFixedSize(int(side), int(side));
    image->setAttribute(Qt::WA_TransparentForMouseEvents);
    return image;
}

} // namespace

OverviewPanel::OverviewPanel(Varnokit& editor, QWidget* parent)
    : QWidget(parent), m_editor(editor), m_grid(new QGridLayout)
{
    setObjectName(QStringLiteral("overviewPanel"));
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(16);

    auto* greeting = new QVBoxLayout;
    greeting->setSpacing(5);
    auto* headline = new QLabel(QStringLiteral("Make your Mac yours."), this);
    headline->setObjectName(QStringLiteral("overviewGreeting"));
    headline->setTextFormat(Qt::PlainText);
    // The factor turns a 13 pt font into 25 pt and scales other sizes alike.
    headline->setFont(scaled(font(), 25.0 / 13.0, QFont::DemiBold));
    headline->setAccessibleName(headline->text());
    headline->setAccessibleDescription(QStringLiteral("header"));
    greeting->addWidget(headline);
    auto* line =
        new QLabel(QStringLiteral("Personalize your Dock, transform your icons, and improve your workflow."), this);
    line->setObjectName(QStringLiteral("overviewIntroduction"));
    line->setWordWrap(true);
    line->setForegroundRole(QPalette::PlaceholderText);
    greeting->addWidget(line);
    stack->addLayout(greeting);

    // The classic shelf is drawn once per process, off the main thread: the first window shows before it is there.
    DockStyle classic;
    classic.radius = 0;
    // The shelf is asked for here only if it is already drawn; otherwise the constructor would
    // have to wait for the drawing.
    if (DockThemeDetails::classicShelfDrawn())
        classic.details = DockThemeDetails::classicShelf();
    m_sample = new DockPreviewWidget(classic, DockLayout::defaults(), true, this);
    m_sample->setObjectName(QStringLiteral("overviewSample"));
    m_sample->change([](DockPreview& preview) { preview.setShowsWindow(true); });
    stack->addWidget(m_sample);
    // Empty details mean the shelf is still to come: the sample shows the plain style until then.
    if (!classic.details) {
        // The second function captures copies, since the local style is gone once the constructor
        // returns. It is mutable so that its own copy can take the details before going to the
        // sample.
        inBackground(
            m_sample, [] { return DockThemeDetails::classicShelf(); },
            [sample = m_sample, classic](const DockThemeDetails& shelf) mutable {
                classic.details = shelf;
                sample->setStyle(classic);
            });
    }

    m_grid->setSpacing(8);
    stack->addLayout(m_grid);
    // Room beyond what the page needs stays below the cards.
    stack->addStretch(1);
    const QColor accent = palette().color(QPalette::Highlight);
    // The cards are made once, here. Their detail texts are set again by refresh, so the flag read
    // now need not last.
    for (const OverviewCards::Card& card : OverviewCards::cards(editor.nativeBlocked())) {
        auto* button = new PreviewChoiceButton(this);
        button->setObjectName(QStringLiteral("overviewCard"));
        button->setAccessibleName(card.title);
        button->setFocusPolicy(Qt::StrongFocus);
        button->setMinimumHeight(50);
        auto* row = new QHBoxLayout(button);
        row->setContentsMargins(10, 10, 10, 10);
        row->setSpacing(9);
        row->addWidget(symbolImage(card.symbol, 20, accent, button));
        auto* texts = new QVBoxLayout;
        texts->setSpacing(3);
        auto* title = new QLabel(card.title, button);
        title->setFont(scaled(font(), 0.92, QFont::DemiBold));
        texts->addWidget(title);
        auto* detail = new QLabel(card.detail, button);
        detail->setObjectName(QStringLiteral("overviewCardDetail"));
        detail->setFont(scaled(font(), 0.85));
        detail->setForegroundRole(QPalette::PlaceholderText);
        detail->setWordWrap(true);
        texts->addWidget(detail);
        // The texts take all spare width, which pushes the chevron to the trailing edge.
        row->addLayout(texts, 1);
        row->addSpacing(2);
        QColor tertiary = palette().color(QPalette::PlaceholderText);
        tertiary.setAlphaF(0.7F);
        row->addWidget(symbolImage(QStringLiteral("chevron.right"), 10, tertiary, button));
        m_cards.append(button);
        m_details.append(detail);
        // The section is copied into the handler, because the card belongs to a list that ends
        // with the loop.
        connect(button, &QAbstractButton::clicked, this, [this, section = card.section] {
            // Asked again at the click, so the rule does not rest on the disabling in refresh
            // alone.
            if (m_editor.busy())
                return;
            if (section) {
                m_editor.selectSection(*section);
                return;
            }
            m_editor.changeState([](VarnokitState& state) { state.profiles.showProfileBrowser = true; });
        });
    }
    // Gives the cards a place before any width is known; resizeEvent corrects the count.
    layOut(2);
    connect(&editor, &Varnokit::stateChanged, this, &OverviewPanel::refresh);
    connect(&editor, &Varnokit::busyChanged, this, &OverviewPanel::refresh);
    connect(&editor, &Varnokit::setupArrived, this, &OverviewPanel::refresh);
    // The first call also sets the accessible descriptions and the enabled state, which the loop
    // above leaves out.
    refresh();
}

void OverviewPanel::refresh()
{
    const QList<OverviewCards::Card> cards = OverviewCards::cards(m_editor.nativeBlocked());
    for (qsizetype i = 0; i < cards.size() && i < m_details.size(); ++i) {
        m_details.at(i)->setText(cards.at(i).detail);
        m_cards.at(i)->setAccessibleDescription(cards.at(i).detail);
        // No page is changed and no profile opened under a running action.
        m_cards.at(i)->setEnabled(!m_editor.busy());
    }
}

void OverviewPanel::layOut(int columns)
{
    // Resizing calls this for each new width, while the grid needs work only when the count
    // changes.
    if (columns == m_columns)
        return;
    m_columns = columns;
    // Taken out of the layout only: the cards stay children of the panel and keep their state and
    // connections.
    for (PreviewChoiceButton* card : std::as_const(m_cards))
        m_grid->removeWidget(card);
    // Filled row by row: the card at index 4 goes to row 2, column 0 with two columns, and to row
    // 1, column 1 with three.
    for (qsizetype i = 0; i < m_cards.size(); ++i)
        m_grid->addWidget(m_cards.at(i), int(i / columns), int(i % columns));
    // Goes over all three columns, because a third one left with its stretch would keep an empty
    // share of the width after a change to two.
    for (int column = 0; column < 3; ++column)
        m_grid->setColumnStretch(column, column < columns ? 1 : 0);
    // Tab goes through the cards in their order whatever the columns.
    for (qsizetype i = 1; i < m_cards.size(); ++i)
        setTabOrder(m_cards.at(i - 1), m_cards.at(i));
}

void OverviewPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The panel's own width counts, without the page's padding: inside OverviewPage's margins of
    // 24, three columns need 650 + 48 = 698.
    layOut(OverviewCards::columns(event->size().width()));
}
