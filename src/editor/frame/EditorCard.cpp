#include "EditorCard.h"

EditorCard::EditorCard(const QString& title, QWidget* parent) : TitledCard(title, {14, 10, false}, parent) {}
