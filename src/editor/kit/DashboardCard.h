#pragma once

#include "TitledCard.h"

// The compact card of the pages: the title above its content, 7 points apart and 10 from the edges, the content in
// the title's size and kept at the top leading corner.
class DashboardCard : public TitledCard
{
    Q_OBJECT

public:
    explicit DashboardCard(const QString& title, QWidget* parent = nullptr);
};
