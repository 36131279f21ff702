#pragma once

#include "AppIconLibrary.h"
#include "editor/frame/EditorPage.h"

#include <QPointer>
#include <functional>
#include <memory>

class AppIconsView;
class Varnokit;

// The App Icons page: its library over the editor's root (the Dock requirement, the System Integrity Protection
// status, the applied look's details, the Dock artwork callbacks), the Trash appearance the application hands in,
// and its view, which fills the column by itself. Each time the page is selected it finds the apps and folders
// again; while an action of the editor runs it takes no input.
class AppIconsPage : public EditorPage
{
public:
    using TrashAppearance = std::function<DockTrashAppearance()>;

    AppIconsPage(Varnokit& editor, TrashAppearance trashAppearance);
    ~AppIconsPage() override;

    EditorSection section() const override { return EditorSection::appIcons; }
    QWidget* makeContent(QWidget* parent) override;
    void selected() override;

    AppIconLibrary& library() { return *m_library; }
    // The application's Trash appearance changed: the library takes it in.
    void followTrashAppearance() { follow(); }
    AppIconsView* view() const;

    // What the page hands the library from the editor's state now.
    static AppIconLibrary::Inputs inputs(const Varnokit& editor, const DockTrashAppearance& trash);

private:
    void follow();

    Varnokit& m_editor;
    TrashAppearance m_trashAppearance;
    std::unique_ptr<AppIconLibrary> m_library;
    QPointer<QWidget> m_view;
    QPointer<QWidget> m_frame;
};
