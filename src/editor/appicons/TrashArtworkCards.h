#pragma once

#include "model/TrashIconState.h"

#include <QWidget>

class AppIconLibrary;

// The Trash filter's two cards, empty then full: the picture the Dock uses for that state (the staged one, the
// applied artwork or the Dock's own), its state, and the buttons that stage, apply, discard or restore it. One
// image file dropped on a card stages it.
class TrashArtworkCards : public QWidget
{
    Q_OBJECT

public:
    explicit TrashArtworkCards(AppIconLibrary& library, QWidget* parent = nullptr);

    // Shows the library's state again.
    void refresh();
    QWidget* card(TrashIconState state) const;

private:
    AppIconLibrary& m_library;
    QList<QWidget*> m_cards;
};
