#pragma once

#include "EditorBinding.h"

#include <QList>
#include <QStringList>
#include <QWidget>

class QAbstractButton;
class QButtonGroup;
class QLabel;

// A picker in the segmented style: one checkable segment per choice side by side, fixed to its ideal size, the
// selection an index; the chosen segment is filled with the accent colour. Its title is shown before the segments
// unless hidden; it stays the accessible name.
class SegmentedPicker : public QWidget
{
    Q_OBJECT

public:
    SegmentedPicker(const QString& title, const QStringList& segments, EditorBinding<int> selection, bool titleHidden,
                    QWidget* parent = nullptr);

    // The selection over a binding of one of choices: the index of the bound choice, -1 for none of them; a
    // chosen index writes its choice.
    template <typename T> static EditorBinding<int> choiceBinding(QList<T> choices, EditorBinding<T> value)
    {
        return {[choices, value] { return int(choices.indexOf(value())); },
                [choices, value](const int& index) {
                    if (index >= 0 && index < choices.size())
                        value.write(choices[index]);
                }};
    }

    QString title() const { return m_title; }
    QAbstractButton* segment(int index) const;
    int count() const;
    QLabel* label() const { return m_label; }
    // Checks the bound value's segment again after someone else changed it.
    void refresh();
    // A symbol before each segment's text, by name (see PageSymbol), in the segment's text colour.
    void setSymbols(const QStringList& names);

protected:
    void changeEvent(QEvent* event) override;

private:
    // The chosen segment in the accent colour of the scheme in use.
    void paintSegments();

    QString m_title;
    EditorBinding<int> m_selection;
    QButtonGroup* m_group;
    QLabel* m_label = nullptr;
    QStringList m_symbols;
};
