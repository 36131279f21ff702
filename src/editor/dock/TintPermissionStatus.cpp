/*
 * Builds both faces of the Accessibility row once, the granted line and the orange notice, and
 * afterwards only switches which of them shows. refresh() does the switching from state(), which
 * combines the draft's tint setting with the last answer of the hover previews' probe. It runs at
 * the end of construction, on each stateChanged or hasAccessibilityChanged signal and whenever the
 * row gets another parent. The notice's tinted box is not painted by the notice itself:
 * paintEvent() of the outer widget draws it behind m_notice, so the two must agree on geometry and
 * visibility.
 */
#include "TintPermissionStatus.h"

#include "editor/frame/Varnokit.h"
#include "editor/kit/LinkButton.h"
#include "editor/kit/ProminentButton.h"
#include "editor/kit/SecondaryText.h"
#include "extras/DockHoverPreviews.h"
#include "preview/ContinuousRoundedRect.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Shared by the figure symbol and the notice box; paintEvent() copies it before changing its
// alpha.
const QColor orange(0xFF, 0x95, 0x00);
const QColor green(0x34, 0xC7, 0x59);

enum class Symbol
{
    checkmarkCircleFill,
    accessibility,
};

QPixmap symbol(Symbol kind, qreal side, qreal ratio)
{
    const int whole = qRound(side);
    // The pixmap holds device pixels while the drawing below uses logical ones: side 16 at ratio 2
    // gives 32 by 32 pixels, still painted as 16 by 16. The ratio must be set before the painter
    // opens, or the symbol would fill only a quarter of that area.
    QPixmap pixmap(QSize(whole, whole) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    // A new pixmap's content is undefined, so it is cleared before anything is drawn around the
    // shape.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Inset by half a unit on each side to keep the antialiased edge inside the pixmap. For side
    // 16 the box runs from 0.5 to 15.5 and s is 15; every measure below is a fraction of s, so the
    // symbols scale with the font.
    const QRectF box(0.5, 0.5, side - 1, side - 1);
    const qreal s = box.width();
    if (kind == Symbol::checkmarkCircleFill) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(green);
        painter.drawEllipse(box);
        QPainterPath tick;
        tick.moveTo(box.left() + s * 0.28, box.top() + s * 0.52);
        tick.lineTo(box.left() + s * 0.44, box.top() + s * 0.68);
        tick.lineTo(box.left() + s * 0.73, box.top() + s * 0.34);
        painter.setPen(QPen(Qt::white, s * 0.11, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(tick);
        return pixmap;
    }
    // A figure with open arms in a ring.
    painter.setPen(QPen(orange, s * 0.08));
    // A pen paints half its width on either side of the path, so moving the ring in by half of
    // 0.08 keeps its outer edge on the box.
    painter.drawEllipse(box.adjusted(s * 0.04, s * 0.04, -s * 0.04, -s * 0.04));
    painter.setPen(Qt::NoPen);
    painter.setBrush(orange);
    const QPointF centre = box.center();
    painter.drawEllipse(QPointF(centre.x(), box.top() + s * 0.27), s * 0.08, s * 0.08);
    // Arms, trunk and legs as open strokes: the arms at 0.40 of the height, the trunk from there
    // to 0.58. The last moveTo returns to the foot of the trunk to start the second leg without
    // drawing back over the first.
    QPainterPath body;
    body.moveTo(box.left() + s * 0.24, box.top() + s * 0.40);
    body.lineTo(box.right() - s * 0.24, box.top() + s * 0.40);
    body.moveTo(centre.x(), box.top() + s * 0.40);
    body.lineTo(centre.x(), box.top() + s * 0.58);
    body.lineTo(box.left() + s * 0.36, box.bottom() - s * 0.20);
    body.moveTo(centre.x(), box.top() + s * 0.58);
    body.lineTo(box.right() - s * 0.36, box.bottom() - s * 0.20);
    painter.setPen(QPen(orange, s * 0.09, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(body);
    return pixmap;
}

// A label of the caption text behind a symbol as tall as its line.
QWidget* symbolLabel(Symbol kind, const QString& text, QWidget* owner, QLabel** textLabel = nullptr)
{
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(4);
    auto* image = new QLabel;
    // Measured on the owner because the new labels have no parent yet and would report the default
    // font. The owner's font must therefore be final before this call.
    const int side = owner->fontMetrics().height();
    image->setPixmap(symbol(kind, side, owner->devicePixelRatioF()));
    image->setFixedSize(side, side);
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    line->addWidget(image, 0, Qt::AlignVCenter);
    line->addWidget(label, 0, Qt::AlignVCenter);
    if (textLabel)
        *textLabel = label;
    return row;
}

constexpr qreal noticeRadius = 8;

} // namespace

// m_granted and m_notice are children from the start. The labels and buttons are created without a
// parent and are adopted when a layout installed on one of those widgets takes them, so a control
// left out of the layouts would have no owner.
TintPermissionStatus::TintPermissionStatus(Varnokit* editor, QWidget* parent)
    : QWidget(parent), m_editor(editor), m_granted(new QWidget(this)), m_notice(new QWidget(this)),
      m_explanation(SecondaryText::label(DockTintPermissionStates::explanation)),
      m_manage(new LinkButton(DockTintPermissionStates::manage)),
      m_grant(new ProminentButton(DockTintPermissionStates::grant, ProminentButton::Role::standard))
{
    setObjectName(QStringLiteral("tintPermissionStatus"));
    // Set before the first symbolLabel() call, which sizes its symbol from this widget's font. A
    // 13 point font becomes 11.05 points here.
    QFont caption = font();
    caption.setPointSizeF(caption.pointSizeF() * 0.85);
    setFont(caption);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_granted->setObjectName(QStringLiteral("accessibilityGranted"));
    auto* grantedLine = new QHBoxLayout(m_granted);
    grantedLine->setContentsMargins(0, 0, 0, 0);
    grantedLine->addWidget(symbolLabel(Symbol::checkmarkCircleFill, DockTintPermissionStates::granted, this), 0,
                           Qt::AlignVCenter);
    grantedLine->addStretch(1);
    grantedLine->addSpacing(8);
    m_manage->setObjectName(QStringLiteral("manageAccessibility"));
    grantedLine->addWidget(m_manage, 0, Qt::AlignVCenter);
    connect(m_manage, &QPushButton::clicked, this, [] { Varnokit::openAccessibilitySettings(); });
    column->addWidget(m_granted);

    m_notice->setObjectName(QStringLiteral("accessibilityNotice"));
    auto* stack = new QVBoxLayout(m_notice);
    stack->setContentsMargins(10, 10, 10, 10);
    stack->setSpacing(6);
    QLabel* heading = nullptr;
    stack->addWidget(symbolLabel(Symbol::accessibility, DockTintPermissionStates::required, this, &heading));
    // heading was filled in by symbolLabel() through its last argument. Its row already sits in
    // the notice, so the font read here has the caption size and only the weight changes.
    QFont semibold = heading->font();
    semibold.setWeight(QFont::DemiBold);
    heading->setFont(semibold);
    m_explanation->setObjectName(QStringLiteral("accessibilityExplanation"));
    m_explanation->setWordWrap(true);
    stack->addWidget(m_explanation);
    auto* actions = new QHBoxLayout;
    actions->setContentsMargins(0, 0, 0, 0);
    actions->addWidget(SecondaryText::label(DockTintPermissionStates::previewOnly), 0, Qt::AlignVCenter);
    actions->addStretch(1);
    actions->addSpacing(8);
    m_grant->setObjectName(QStringLiteral("grantAccessibility"));
    actions->addWidget(m_grant, 0, Qt::AlignVCenter);
    connect(m_grant, &QPushButton::clicked, editor, &Varnokit::requestAccessibility);
    stack->addLayout(actions);
    column->addWidget(m_notice);

    connect(editor, &Varnokit::stateChanged, this, &TintPermissionStatus::refresh);
    // Without previews there is no probe to listen to; state() then counts access as missing, and
    // only the draft's changes lead here.
    if (DockHoverPreviews* previews = editor->hoverPreviews())
        connect(previews, &DockHoverPreviews::hasAccessibilityChanged, this, &TintPermissionStatus::refresh);
    // Without this first call both faces would be visible together until a signal arrived.
    refresh();
}

DockTintPermissionState TintPermissionStatus::state() const
{
    const DockHoverPreviews* previews = m_editor->hoverPreviews();
    return DockTintPermissionStates::from(m_editor->state().dock.details.useTint,
                                          previews && previews->hasAccessibility());
}

void TintPermissionStatus::refresh()
{
    const DockTintPermissionState now = state();
    // In the hidden state both conditions are false, so neither face remains marked visible when
    // the whole row hides.
    m_granted->setVisible(now == DockTintPermissionState::granted);
    m_notice->setVisible(now == DockTintPermissionState::needsAccess);
    // Shown only inside a parent: a widget without one would open as a window of its own.
    if (now == DockTintPermissionState::hidden)
        hide();
    else if (parentWidget())
        show();
    // The notice's box is painted on this widget, so it has to be repainted when the notice
    // appears or goes.
    update();
}

// refresh() does not show the row while it has no parent, and setParent() leaves a widget hidden,
// so the state is applied again once a parent is there. The base class handles the event first.
bool TintPermissionStatus::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::ParentChange)
        refresh();
    return handled;
}

void TintPermissionStatus::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    if (!m_notice->isVisible())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // m_notice is a direct child, so its geometry is already in this widget's coordinates.
    const QRectF box(m_notice->geometry());
    QColor fill = orange;
    fill.setAlphaF(0.08f);
    painter.fillPath(ContinuousRoundedRect::path(box, noticeRadius), fill);
    QColor border = orange;
    border.setAlphaF(0.25f);
    // The fill is 8 percent opaque and the border 25 percent, so both take on the window colour
    // beneath. The pen width matches the width handed to strokeBorderPath().
    painter.setPen(QPen(border, 1));
    painter.drawPath(ContinuousRoundedRect::strokeBorderPath(box, noticeRadius, 1));
}
