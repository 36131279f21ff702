#pragma once

#include <QWidget>

class AppIconEntry;
class AppIconLibrary;

// The bottom bar's row for the selected entry: its current picture (beside the staged one, with an arrow), its
// name and state, and its buttons (AppIconInspection). Made anew for each state it shows.
class AppIconInspector : public QWidget
{
    Q_OBJECT

public:
    AppIconInspector(AppIconLibrary& library, const AppIconEntry& entry, QWidget* parent = nullptr);
};
