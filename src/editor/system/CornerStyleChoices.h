#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QWidget>
#include <functional>

class PreviewChoiceButton;

// A row of corner-style tiles: each a rounded square of the option's corner radius over the option's name. The
// selected tile is the one whose value the selection gives; a click hands its value to choose. To accessibility
// the row is a group named by its title, each tile a checkable button named and described by its option.
class CornerStyleChoices : public QWidget
{
    Q_OBJECT

public:
    struct Option
    {
        QString name;
        int value = 0;
        double tileRadius = 0;
    };

    CornerStyleChoices(const QString& title, QList<Option> options, std::function<int()> selection,
                       std::function<void(int value)> choose, QWidget* parent = nullptr);

    PreviewChoiceButton* tile(int value) const { return m_tiles.value(value); }
    // Selects the tile of the present selection again.
    void refresh();

private:
    std::function<int()> m_selection;
    QMap<int, PreviewChoiceButton*> m_tiles;
};
