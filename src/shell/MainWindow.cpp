#include "MainWindow.h"

#include "GettingStarted.h"
#include "editor/frame/EditorStatusLine.h"
#include "editor/frame/Varnokit.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

template <typename T> EditorBinding<T> bound(T* value)
{
    return {[value] { return *value; },
            [value](const T& written) {
                *value = written;
            }};
}

} // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Dock Vantrel"));
    setObjectName(QStringLiteral("mainWindow"));
    m_editor = new Varnokit(nullptr, {},
                            {bound(&m_section), bound(&m_appearance), bound(&m_showsMenuBarIcon),
                             bound(&m_automaticUpdates), bound(&m_showHoverPreviews)},
                            nullptr, nullptr, VarnokitServices::standard(), this);

    auto* content = new QWidget(this);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* title = new QLabel(QStringLiteral("Dock Vantrel"), content);
    title->setAlignment(Qt::AlignCenter);
    QFont font = title->font();
    font.setPointSizeF(font.pointSizeF() * 1.6);
    font.setWeight(QFont::DemiBold);
    title->setFont(font);
    column->addWidget(title, 1);
    column->addWidget(new EditorStatusLine(m_editor, content));
    setCentralWidget(content);
    resize(960, 640);
}

void MainWindow::presentSetup()
{
    if (m_setupSheet)
        return;
    m_editor->state().showSetup = true;
    m_setupSheet = new GettingStarted(m_editor->setupIsOnboarding(), this);
    m_setupSheet->setWindowModality(Qt::WindowModal);
    m_setupSheet->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_setupSheet, &QDialog::finished, this, [this] {
        m_setupSheet = nullptr;
        m_editor->setupSheetClosed();
    });
    m_setupSheet->show();
}
