#pragma once

#include <QByteArray>
#include <QWidget>

class DashboardSlider;
class ElidedLabel;
class QLabel;
class QPushButton;
class QToolButton;
class Varnokit;

// The background picture's section of the "Background" card: the heading with "Choose Image…" or "Change…", the
// picture's thumbnail and name with its remove button (or "No image selected" when the draft has no picture that
// decodes), and the "Image opacity" slider, disabled without a picture. Follows the draft by itself.
class BackgroundImageControls : public QWidget
{
    Q_OBJECT

public:
    static constexpr int thumbnailWidth = 38;
    static constexpr int thumbnailHeight = 26;

    explicit BackgroundImageControls(Varnokit* editor, QWidget* parent = nullptr);

    QPushButton* chooseButton() const { return m_choose; }
    QWidget* pictureRow() const { return m_picture; }
    QLabel* thumbnail() const { return m_thumbnail; }
    ElidedLabel* nameLabel() const { return m_name; }
    QToolButton* removeButton() const { return m_remove; }
    QLabel* noImageLabel() const { return m_noImage; }
    DashboardSlider* opacitySlider() const { return m_opacity; }
    void refresh();

private:
    // Shows the picture's thumbnail; false when the bytes decode as no image.
    bool showThumbnail(const QByteArray& bytes);

    Varnokit* m_editor;
    QPushButton* m_choose;
    QWidget* m_picture;
    QLabel* m_thumbnail;
    ElidedLabel* m_name;
    QToolButton* m_remove;
    QLabel* m_noImage;
    DashboardSlider* m_opacity;
    QByteArray m_shownBytes;
};
