#include "app/adjustment_dialogs.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

#include <vector>

namespace gs::app {

namespace {

struct SliderRow {
    QString name;
    int minimum, maximum, start;
};

// A dialog of labelled sliders, each with its value shown beside it. `moved` hears every change
// with whether it came from dragging the thumb (or releasing it).
class SliderDialog : public QDialog {
public:
    SliderDialog(const QString& title, const std::vector<SliderRow>& rows, std::string (*label)(int), QWidget* parent)
        : QDialog(parent), m_label(label) {
        setWindowTitle(title);
        auto* grid = new QGridLayout(this);
        for (size_t i = 0; i < rows.size(); ++i) {
            auto* slider = new QSlider(Qt::Horizontal, this);
            slider->setRange(rows[i].minimum, rows[i].maximum);
            slider->setValue(rows[i].start);
            slider->setMinimumWidth(220);
            auto* value = new QLabel(QString::fromStdString(label(rows[i].start)), this);
            value->setMinimumWidth(40);
            grid->addWidget(new QLabel(rows[i].name, this), int(i), 0);
            grid->addWidget(slider, int(i), 1);
            grid->addWidget(value, int(i), 2);
            m_sliders.push_back(slider);
            connect(slider, &QSlider::valueChanged, this, [this, value, slider](int v) {
                value->setText(QString::fromStdString(m_label(v)));
                if (onMoved) onMoved(slider->isSliderDown());
            });
            connect(slider, &QSlider::sliderReleased, this, [this] {
                if (onMoved) onMoved(true);
            });
        }
        auto* buttons = new QDialogButtonBox(this);
        buttons->addButton(QObject::tr("Apply"), QDialogButtonBox::AcceptRole);
        buttons->addButton(QDialogButtonBox::Cancel);
        grid->addWidget(buttons, int(rows.size()), 0, 1, 3);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    }
    int value(size_t i) const { return m_sliders[i]->value(); }

    std::function<void(bool)> onMoved;

private:
    std::string (*m_label)(int);
    std::vector<QSlider*> m_sliders;
};

}  // namespace

bool execColorizeDialog(ColorizeDialogState& state, QWidget* parent) {
    using S = ColorizeDialogState;
    SliderDialog dialog(QObject::tr("Colorize"),
                        {{QObject::tr("Red"), S::kMin, S::kMax, S::kStart},
                         {QObject::tr("Green"), S::kMin, S::kMax, S::kStart},
                         {QObject::tr("Blue"), S::kMin, S::kMax, S::kStart}},
                        &S::label, parent);
    dialog.setObjectName(QStringLiteral("colorizeDialog"));
    dialog.onMoved = [&](bool drag) { state.sliderMoved(dialog.value(0), dialog.value(1), dialog.value(2), drag); };
    return dialog.exec() == QDialog::Accepted;
}

bool execBrightnessContrastDialog(BrightnessContrastDialogState& state, QWidget* parent) {
    using S = BrightnessContrastDialogState;
    SliderDialog dialog(QObject::tr("Brightness and Contrast"),
                        {{QObject::tr("Brightness"), S::kMin, S::kMax, S::kStart},
                         {QObject::tr("Contrast"), S::kMin, S::kMax, S::kStart}},
                        &S::label, parent);
    dialog.setObjectName(QStringLiteral("brightnessContrastDialog"));
    dialog.onMoved = [&](bool drag) { state.sliderMoved(dialog.value(0), dialog.value(1), drag); };
    return dialog.exec() == QDialog::Accepted;
}

void runColorizeDialog(ColorizeDialogState& state, QWidget* parent) {
    if (execColorizeDialog(state, parent))
        state.apply();
    else
        state.cancel();
}

void runBrightnessContrastDialog(BrightnessContrastDialogState& state, QWidget* parent) {
    if (execBrightnessContrastDialog(state, parent))
        state.apply();
    else
        state.cancel();
}

}  // namespace gs::app
