#pragma once

#include <QWidget>

class DockVantrelApp;
class QComboBox;

// A plain switch between the editor's sections, standing in until the editor has its sidebar: a "Page" menu of
// every section's title that selects the application's section and follows it.
class PageSwitch : public QWidget
{
    Q_OBJECT

public:
    explicit PageSwitch(DockVantrelApp& app, QWidget* parent = nullptr);

    QComboBox* menu() const { return m_menu; }

private:
    void follow();

    DockVantrelApp& m_app;
    QComboBox* m_menu;
};
