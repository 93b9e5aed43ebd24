#pragma once
// The picture down the left side of the wizard's pages and the Start dialog: a tall band in the
// program's blue with a stack of icon frames of the sizes an icon holds, 16 to 128 pixels, as if
// made from one picture. Painted at the widget's size and the screen's scale, so it is sharp on
// every screen and follows the dialog's height.
#include <QWidget>

namespace gs::app {

class WizardPicture : public QWidget {
    Q_OBJECT
public:
    explicit WizardPicture(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {kWidth, 240}; }
    QSize minimumSizeHint() const override { return {kWidth, 120}; }

    static constexpr int kWidth = 116;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace gs::app
