/*
 * Shows one Dock widget as a cell with a small painted face, its title and detail, a mark for
 * being added and a switch. The owner feeds it from outside: setMoment supplies the date and
 * battery that face and detail are drawn from, and setSelected shows whether the widget is in the
 * Dock. In the other direction, only a toggle of the switch by the user reaches the switched
 * signal.
 */
#include "DockWidgetCell.h"

#include "ExtrasSwitch.h"
#include "editor/kit/SymbolLabel.h"
#include "extras/DockWidgetTile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// Paints the tile from the values last put into its two fields.
class Face : public QWidget
{
public:
    Face(const DockWidgetCell& cell, QWidget* parent) : QWidget(parent), m_cell(cell)
    {
        setFixedSize(DockWidgetCell::faceSide, DockWidgetCell::faceSide);
    }

    QDateTime date;
    std::optional<BatteryStatus> battery;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        DockWidgetTile(m_cell.widget(), QSizeF(size()), date, battery).paint(painter);
    }

private:
    // Only a reference is kept, as the cell is still being built when the face is made; its widget
    // is first asked for when painting.
    const DockWidgetCell& m_cell;
};

// Works on a copy, scaling the point size: 0.92 turns 13 into 11.96.
QFont scaled(QFont font, double factor, QFont::Weight weight)
{
    font.setPointSizeF(font.pointSizeF() * factor);
    font.setWeight(weight);
    return font;
}

} // namespace

DockWidgetCell::DockWidgetCell(DockWidget widget, QWidget* parent)
    : ExtrasGroupBox(QString(), parent), m_widget(widget), m_face(new Face(*this, box())), m_detail(new QLabel(box())),
      m_added(new SymbolLabel(QStringLiteral("checkmark.circle.fill"), QStringLiteral("Added to Dock"), QPalette::Link,
                              box())),
      m_switch(new ExtrasSwitch(widget.title(), box()))
{
    setObjectName(QStringLiteral("widgetCell-") + widget.rawValue());
    m_face->setObjectName(QStringLiteral("widgetFace"));
    auto* title = new QLabel(widget.title(), box());
    title->setObjectName(QStringLiteral("widgetTitle"));
    title->setTextFormat(Qt::PlainText);
    title->setFont(scaled(title->font(), 0.92, QFont::DemiBold));
    m_detail->setObjectName(QStringLiteral("widgetDetail"));
    m_detail->setTextFormat(Qt::PlainText);
    m_detail->setForegroundRole(QPalette::PlaceholderText);
    m_detail->setFont(scaled(m_detail->font(), 0.85, QFont::Normal));
    m_added->setObjectName(QStringLiteral("addedToDock"));
    m_switch->setObjectName(QStringLiteral("widgetSwitch"));

    auto* texts = new QVBoxLayout;
    texts->setSpacing(5);
    texts->addWidget(title);
    texts->addWidget(m_detail);
    texts->addWidget(m_added, 0, Qt::AlignLeft);

    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(m_face, 0, Qt::AlignLeft | Qt::AlignVCenter);
    row->addLayout(texts);
    row->addStretch(1);
    row->addWidget(m_switch, 0, Qt::AlignVCenter);
    setContent(row);

    // Connected before the first setSelected, which stays silent because it blocks the switch's
    // signals.
    connect(m_switch, &QAbstractButton::toggled, this, &DockWidgetCell::switched);
    setSelected(false);
}

void DockWidgetCell::setMoment(const QDateTime& date, const std::optional<BatteryStatus>& battery)
{
    // The cast holds because the constructor puts a Face there and nothing here replaces it.
    auto* face = static_cast<Face*>(m_face);
    face->date = date;
    face->battery = battery;
    // The fields are plain data, so the repaint has to be asked for.
    face->update();
    m_detail->setText(m_widget.detail(date, battery));
}

// Sets outline, mark and switch together, so the three always agree after a call.
void DockWidgetCell::setSelected(bool selected)
{
    setOutlined(selected);
    m_added->setHidden(!selected);
    // Without the blocker, showing a state would look like a user's toggle and be sent on through
    // switched.
    const QSignalBlocker blocker(m_switch);
    m_switch->setChecked(selected);
}
