#pragma once

#include "EditorSection.h"

class QWidget;

// One page of the editor as the window sees it: made by its folder over the editor's root, listed in the
// window's page list and shown there. The window knows this interface and never a page's insides. Main thread.
class EditorPage
{
public:
    virtual ~EditorPage() = default;

    virtual EditorSection section() const = 0;
    // The page's title and the system symbol of its sidebar entry: the section's own unless the page says otherwise.
    virtual QString title() const { return EditorSections::rawValue(section()); }
    virtual QString symbol() const { return EditorSections::symbol(section()); }
    // What the window's page stack holds for the page, made the first time the page is selected; parent is the
    // stack, which owns it.
    virtual QWidget* makeContent(QWidget* parent) = 0;
    // The page became the selected one (each time, the first after makeContent) or stopped being it.
    virtual void selected() {}
    virtual void left() {}
};
