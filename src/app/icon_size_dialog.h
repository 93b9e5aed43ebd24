#pragma once
// "Icon Size": a custom width and height for the size selector, with "Square" keeping them equal.
// The core's dialog state holds the values and the rule; the dialog shows them.
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QSlider>

#include "base/prompts.h"
#include "document/icon_size_dialog.h"

namespace gs::app {

class IconSizeDialog : public QDialog {
    Q_OBJECT
public:
    IconSizeDialog(Prompts& prompts, QWidget* parent);
    // Runs the dialog from 32 × 32 with "Square" checked; none when cancelled.
    static std::optional<Size> ask(Prompts& prompts, QWidget* parent);

    QLineEdit* widthEdit() const { return m_widthEdit; }
    QLineEdit* heightEdit() const { return m_heightEdit; }
    QSlider* widthSlider() const { return m_widthSlider; }
    QSlider* heightSlider() const { return m_heightSlider; }
    QCheckBox* squareBox() const { return m_square; }
    std::optional<Size> result() const { return m_result; }

    void accept() override;

private:
    void show4();

    Prompts& m_prompts;
    IconSizeDialogState m_state;
    QLineEdit* m_widthEdit;
    QLineEdit* m_heightEdit;
    QSlider* m_widthSlider;
    QSlider* m_heightSlider;
    QCheckBox* m_square;
    std::optional<Size> m_result;
};

}  // namespace gs::app
