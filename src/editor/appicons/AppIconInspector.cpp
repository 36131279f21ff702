/*
 * Builds the inspector row's widgets in one pass from a snapshot of the entry's state. The helpers
 * each make one piece, a picture, a captioned picture, a button or a state line, as a child of the
 * widget passed in, so Qt deletes them all with the row. Nothing here follows later changes: the
 * snapshot is local to the constructor, and only the closures copied into the click connections
 * remain of it.
 */
#include "AppIconInspector.h"

#include "AppIconInspection.h"
#include "AppIconSymbol.h"
#include "editor/kit/ElidedLabel.h"
#include "editor/kit/LinkButton.h"
#include "editor/kit/PlainToolTip.h"
#include "editor/kit/ProminentButton.h"
#include "editor/kit/SecondaryText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// In points; picture() multiplies it by the screen's ratio to get pixels.
constexpr int pictureSide = 32;

// A null image leaves an empty label of the same size, so the row keeps its layout.
QLabel* picture(const QImage& image, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setFixedSize(pictureSide, pictureSide);
    if (!image.isNull()) {
        const qreal ratio = parent->devicePixelRatioF();
        // Scaled to the screen's pixels, so it stays sharp. At a ratio of 2, a 100 × 50 image
        // becomes 64 × 32 pixels and is drawn 32 × 16 points, centred in the square.
        QImage scaled =
            image.scaled(QSize(pictureSide, pictureSide) * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        // Without the ratio those 64 pixels would count as 64 points and overflow the label.
        scaled.setDevicePixelRatio(ratio);
        label->setPixmap(QPixmap::fromImage(scaled));
    }
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// The small picture with its caption, as the draft comparison shows it.
QWidget* comparison(const QImage& image, const QString& caption, QWidget* parent)
{
    auto* cell = new QWidget(parent);
    auto* column = new QVBoxLayout(cell);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(picture(image, cell), 0, Qt::AlignHCenter);
    column->addWidget(SecondaryText::label(caption, QString(), 0.75, false, cell), 0, Qt::AlignHCenter);
    return cell;
}

QPushButton* button(const AppIconLibrary::Action& action, QWidget* parent)
{
    QPushButton* button = action.prominent ? new ProminentButton(action.title, ProminentButton::Role::standard, parent)
                                           : new QPushButton(action.title, parent);
    button->setEnabled(action.enabled);
    button->setAccessibleName(action.title);
    // The connection keeps its own copy of the closure, and ends when parent is destroyed.
    QObject::connect(button, &QPushButton::clicked, parent, action.run);
    return button;
}

QWidget* line(const AppIconInspection::Line& line, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    QLabel* text = nullptr;
    // Tests whether the line has a closure at all; only such lines become a link that can be
    // clicked.
    if (line.action) {
        auto* link = new LinkButton(line.text, row);
        link->setToolTip(line.help);
        link->setAccessibleName(line.text);
        QFont small = link->font();
        // Relative to the link's own font, so 13 points become 11.05.
        small.setPointSizeF(small.pointSizeF() * 0.85);
        link->setFont(small);
        if (line.symbol)
            link->setIcon(AppIconSymbol::pixmap(*line.symbol, 12, link->palette().color(QPalette::Link),
                                                parent->devicePixelRatioF()));
        QObject::connect(link, &QPushButton::clicked, row, line.action);
        layout->addWidget(link);
    } else {
        if (line.symbol) {
            auto* icon = new QLabel(row);
            icon->setPixmap(AppIconSymbol::pixmap(*line.symbol, 11, row->palette().color(QPalette::PlaceholderText),
                                                  parent->devicePixelRatioF()));
            layout->addWidget(icon);
        }
        text = SecondaryText::label(line.text, QString(), 0.85, false, row);
        // A draft's help is its file name, and Qt reads a tool tip that looks like markup as rich
        // text. The link above gets its help unconverted, as that is fixed text.
        text->setToolTip(PlainToolTip::of(line.help));
        layout->addWidget(text, 1);
    }
    // Takes up the spare width, which keeps a link at the left edge.
    layout->addStretch();
    return row;
}

} // namespace

AppIconInspector::AppIconInspector(AppIconLibrary& library, const AppIconEntry& entry, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("appIconInspector"));
    const AppIconInspection view = AppIconInspection::of(library, entry);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    if (view.hasDraft) {
        row->addWidget(comparison(view.current, view.currentLabel, this));
        auto* arrow = new QLabel(this);
        arrow->setPixmap(AppIconSymbol::pixmap(QStringLiteral("arrow.right"), 10,
                                               palette().color(QPalette::PlaceholderText), devicePixelRatioF()));
        row->addWidget(arrow);
        row->addWidget(comparison(view.draft, QStringLiteral("Preview"), this));
    } else {
        row->addWidget(picture(view.current, this));
    }

    auto* status = new QVBoxLayout;
    status->setSpacing(3);
    auto* name = new ElidedLabel(Qt::ElideRight, this);
    name->setObjectName(QStringLiteral("appIconInspectorName"));
    // Left to itself a label guesses the format, and an app or folder name with tags in it would
    // be drawn as markup.
    name->setTextFormat(Qt::PlainText);
    name->setText(view.name);
    QFont heading = name->font();
    heading.setWeight(QFont::DemiBold);
    name->setFont(heading);
    status->addWidget(name);
    for (const AppIconInspection::Line& item : view.lines)
        status->addWidget(line(item, this));
    // The stretch gives the spare width to the name and state, which pushes the buttons to the far
    // end.
    row->addLayout(status, 1);

    // Comes before the other buttons, and is never there together with a draft.
    if (view.restoreDockIcon)
        row->addWidget(button(*view.restoreDockIcon, this));
    for (const AppIconLibrary::Action& action : view.actions)
        row->addWidget(button(action, this));
}
