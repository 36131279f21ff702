#pragma once

#include "SampleWindowPainter.h"

#include <QWidget>

// The large sample window of the window-preview demonstration: the named sample window at a fixed size.
class SampleWindowView : public QWidget
{
    Q_OBJECT

public:
    SampleWindowView(const DemonstrationMedia& media, const QSize& size, QWidget* parent = nullptr);

    const QString& name() const { return m_name; }
    bool highlighted() const { return m_highlighted; }
    void display(const QString& name, bool highlighted);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const DemonstrationMedia& m_media;
    QString m_name;
    bool m_highlighted = false;
};
