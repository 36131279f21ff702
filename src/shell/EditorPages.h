#pragma once

#include "editor/frame/EditorSection.h"

#include <memory>
#include <vector>

class DockVantrelApp;
class EditorPage;
class Varnokit;

// The editor's pages in sidebar order, each made over the editor's root and the application's objects: the one
// list the main window makes and shows its pages from. A section without a page here has none yet.
class EditorPages
{
public:
    EditorPages(DockVantrelApp& app, Varnokit& editor);
    ~EditorPages();

    // The page of section; null while the section has none.
    EditorPage* page(EditorSection section) const;

private:
    std::vector<std::unique_ptr<EditorPage>> m_pages;
};
