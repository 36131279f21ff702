#pragma once

#include "editor/kit/TitledCard.h"

// The titled card of the editor's pages: 14 points of padding, 10 between its title and each piece of content.
class EditorCard : public TitledCard
{
    Q_OBJECT

public:
    explicit EditorCard(const QString& title, QWidget* parent = nullptr);
};
