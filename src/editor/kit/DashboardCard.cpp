/*
 * Fixes the layout values given to TitledCard and adds nothing else.
 */
#include "DashboardCard.h"

DashboardCard::DashboardCard(const QString& title, QWidget* parent) : TitledCard(title, {10, 7, true}, parent) {}
