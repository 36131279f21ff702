#pragma once

#include "editor/kit/EditorBinding.h"
#include "model/DockArtwork.h"
#include "model/IconTheme.h"

#include <QDialog>
#include <functional>
#include <optional>

class DockIconEffectControls;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class ProminentButton;
class ValueSlider;

// The sheet "Dock Icon Theme": edits the bound theme (name, colour effect, shape) in place with a preview of the
// source icon rendered with it off the main thread, imports and exports theme files, and stages the theme with
// "Use Dock Theme", which waits for the preview of the present theme when there is a source.
class IconThemeEditor : public QDialog
{
    Q_OBJECT

public:
    using OpenPanel = std::function<QString(QWidget* parent)>;
    using SavePanel = std::function<QString(QWidget* parent, const QString& suggestedName)>;

    IconThemeEditor(const std::optional<DockArtwork>& source, std::function<void(const IconTheme&)> stage,
                    EditorBinding<IconTheme> theme, OpenPanel open, SavePanel save, QWidget* parent = nullptr);

    // Shows the bound theme again and renders it when it changed.
    void refresh();
    void importTheme();
    void exportTheme();

    const std::optional<DockArtwork>& rendered() const { return m_rendered; }
    const std::optional<IconTheme>& renderedTheme() const { return m_renderedTheme; }
    // Why the last preview could not be drawn; empty while there is none to tell.
    const QString& renderProblem() const { return m_renderProblem; }
    const QString& fileMessage() const { return m_fileMessage; }
    bool rendering() const { return m_rendering; }
    ProminentButton* useButton() const { return m_use; }
    QPushButton* exportButton() const { return m_export; }

private:
    struct Rendering
    {
        std::optional<DockArtwork> artwork;
        QString problem;
    };

    QWidget* preview(const QString& title, QStackedWidget*& stack, QLabel*& image, QLabel*& problem);
    void write(const std::function<void(IconTheme&)>& change);
    void startRendering();
    void showRendering();

    std::optional<DockArtwork> m_source;
    std::function<void(const IconTheme&)> m_stage;
    EditorBinding<IconTheme> m_theme;
    OpenPanel m_open;
    SavePanel m_save;

    std::optional<DockArtwork> m_rendered;
    std::optional<IconTheme> m_renderedTheme;
    std::optional<IconTheme> m_requested;
    QString m_renderProblem;
    QString m_fileMessage;
    bool m_rendering = false;
    int m_renders = 0;

    QStackedWidget* m_renderedStack = nullptr;
    QLabel* m_renderedImage = nullptr;
    QLabel* m_renderedProblem = nullptr;
    QLineEdit* m_name;
    DockIconEffectControls* m_effect;
    ValueSlider* m_shape;
    QLabel* m_shapeAmount;
    QLabel* m_message;
    QPushButton* m_export;
    ProminentButton* m_use;
};
