#pragma once

#include "editor/frame/DockVantrelAppearance.h"
#include "editor/frame/EditorSection.h"

#include <QMainWindow>

class GettingStarted;
class Varnokit;

class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);

    Varnokit* editor() const { return m_editor; }
    // Shows the setup and SIP sheet on this window, in onboarding mode until it has been closed once. However it
    // goes away, the editor remembers it as seen and takes a fresh readiness snapshot.
    void presentSetup();

private:
    // The values the editor's bindings write through to, until the application keeps them as settings.
    EditorSection m_section = EditorSection::overview;
    DockVantrelAppearance m_appearance = DockVantrelAppearance::system;
    bool m_showsMenuBarIcon = true;
    bool m_automaticUpdates = true;
    bool m_showHoverPreviews = false;
    Varnokit* m_editor = nullptr;
    GettingStarted* m_setupSheet = nullptr;
};
