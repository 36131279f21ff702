#pragma once

#include "editor/frame/ConfirmationBox.h"
#include "engine/AppleDefaultsRecovery.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;

// The "Restore Apple Defaults" sheet: a picker of the area, its description, the last outcome, and "Done" and
// "Restore Defaults…", which asks for confirmation first. While a restore runs the sheet is disabled and cannot
// be closed.
class AppleDefaultsRecoverySheet : public QDialog
{
    Q_OBJECT

public:
    static constexpr int sheetWidth = 460;

    explicit AppleDefaultsRecoverySheet(QWidget* parent = nullptr);

    AppleDefaultsRecovery& state() { return m_state; }
    // The confirmation while it is shown; null otherwise.
    ConfirmationBox* confirmation() const { return m_confirmation; }

    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void update();
    void fitHeight();
    void showConfirmation();

    AppleDefaultsRecovery m_state;
    QWidget* m_content = nullptr;
    QComboBox* m_picker = nullptr;
    QLabel* m_description = nullptr;
    QLabel* m_result = nullptr;
    QProgressBar* m_progress = nullptr;
    QPushButton* m_done = nullptr;
    QPushButton* m_restore = nullptr;
    ConfirmationBox* m_confirmation = nullptr;
};
