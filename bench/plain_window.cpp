#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QGridLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <cstdio>

// bench_startup's comparison: a plain Qt window of 55 widgets (the window, its menu bar and one menu, its central
// widget and 17 rows of a label, a button and a check box) that prints "shown mainWindow <ms since 1970>" as the
// editor's program does when it is first shown, and quits.
namespace {

class PlainWindow : public QMainWindow
{
public:
    PlainWindow()
    {
        menuBar()->addMenu(QStringLiteral("Dock Vantrel"))->addAction(QStringLiteral("About Dock Vantrel"));
        auto* content = new QWidget(this);
        auto* grid = new QGridLayout(content);
        for (int row = 0; row < 17; ++row) {
            grid->addWidget(new QLabel(QStringLiteral("Setting %1").arg(row), content), row, 0);
            grid->addWidget(new QPushButton(QStringLiteral("Choose…"), content), row, 1);
            grid->addWidget(new QCheckBox(QStringLiteral("On"), content), row, 2);
        }
        setCentralWidget(content);
        resize(880, 730);
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        QMainWindow::showEvent(event);
        if (m_shown)
            return;
        m_shown = true;
        std::printf("shown mainWindow %lld\n", static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
        std::fflush(stdout);
        QTimer::singleShot(0, qApp, &QApplication::quit);
    }

private:
    bool m_shown = false;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    PlainWindow window;
    window.show();
    return app.exec();
}
