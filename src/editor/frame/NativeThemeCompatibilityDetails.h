#pragma once

#include "engine/DockVantrelSetup.h"

#include <QWidget>

class QLabel;

// This Mac's compatibility for native theming, two rows: "Dock themes and icon effects" and "Finder
// file-selection corners", each with its sentence for the readiness snapshot.
class NativeThemeCompatibilityDetails : public QWidget
{
    Q_OBJECT

public:
    explicit NativeThemeCompatibilityDetails(const DockVantrelSetup& setup, QWidget* parent = nullptr);

    void setSetup(const DockVantrelSetup& setup);
    QLabel* description(NativeThemeBinaries::Target target) const;

private:
    QLabel* m_dock;
    QLabel* m_finder;
};
