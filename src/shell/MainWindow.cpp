#include "MainWindow.h"

#include <QLabel>

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Dock Vantrel"));
    setObjectName(QStringLiteral("mainWindow"));
    auto* title = new QLabel(QStringLiteral("Dock Vantrel"), this);
    title->setAlignment(Qt::AlignCenter);
    QFont font = title->font();
    font.setPointSizeF(font.pointSizeF() * 1.6);
    font.setWeight(QFont::DemiBold);
    title->setFont(font);
    setCentralWidget(title);
    resize(960, 640);
}
