#pragma once

#include "editor/kit/EditorBinding.h"
#include "model/IconTheme.h"

#include <QHash>
#include <QWidget>

class PreviewChoiceButton;
class QLabel;
class QSlider;
class QToolButton;
class SampleIconArtwork;

// The colour effect of an icon theme: a grid of the six effects, each a live sample with the theme's present
// parameters, and the parameter controls of the chosen effect. Every edit writes the whole theme through the
// binding with one field changed; the controls keep no state of their own and show each change they write.
class DockIconEffectControls : public QWidget
{
    Q_OBJECT

public:
    explicit DockIconEffectControls(EditorBinding<IconTheme> theme, QWidget* parent = nullptr);

    // Shows the bound theme again, for owners that change it elsewhere.
    void refresh();
    PreviewChoiceButton* effectButton(IconTheme::Effect effect) const { return m_buttons.value(effect); }
    SampleIconArtwork* effectSample(IconTheme::Effect effect) const { return m_samples.value(effect); }
    // The samples render the dark or light icon, as the Dock draws icons now.
    void setDarkIcons(bool dark);
    // What the "Overlay Color" picker does with a chosen colour.
    void pickTint(const QColor& color);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct SliderRow
    {
        QWidget* row = nullptr;
        QSlider* slider = nullptr;
        QLabel* amount = nullptr;
        double minimum = 0;
        double maximum = 1;

        void show(double value) const;
        double value(int position) const;
    };

    SliderRow makeSlider(const QString& title, double minimum, double maximum, double IconTheme::*field);
    void write(const std::function<void(IconTheme&)>& change);

    EditorBinding<IconTheme> m_theme;
    QHash<IconTheme::Effect, PreviewChoiceButton*> m_buttons;
    QHash<IconTheme::Effect, SampleIconArtwork*> m_samples;
    // The effect labels with their caption font: each fits its tile on one line.
    QHash<QLabel*, QString> m_names;
    QFont m_caption;
    SliderRow m_hue;
    SliderRow m_saturation;
    SliderRow m_strength;
    QWidget* m_overlayRow = nullptr;
    QToolButton* m_overlay = nullptr;
};
