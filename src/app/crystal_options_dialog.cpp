#include "app/crystal_options_dialog.h"

#include <QButtonGroup>
#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

#include "app/panel_colours.h"

namespace gs::app {

namespace {

using Well = CrystalOptionsDialog::Well;

ColorRef colourRef(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }

void paintWell(QPushButton* well, ColorRef colour) {
    well->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid #555; min-width: 48px; min-height: 20px;")
                            .arg(qColour(colour).name()));
}

QSlider* slider(QWidget* parent, int minimum, int maximum, int value, const QString& name) {
    auto* s = new QSlider(Qt::Horizontal, parent);
    s->setObjectName(name);
    s->setRange(minimum, maximum);
    s->setValue(value);
    s->setMinimumWidth(180);
    return s;
}

// A slider between its "min " and "max" labels.
QWidget* sliderRow(QWidget* parent, QSlider* s) {
    auto* row = new QWidget(parent);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(new QLabel(QObject::tr("min "), row));
    h->addWidget(s, 1);
    h->addWidget(new QLabel(QObject::tr("max"), row));
    return row;
}

}  // namespace

bool execCrystalOptionsDialog(CrystalOptionsDialog& state, QWidget* parent) {
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("crystalOptionsDialog"));
    dialog.setWindowTitle(QObject::tr("CrystalOption"));
    const CrystalParams& v = state.values();
    auto* grid = new QGridLayout(&dialog);

    QSlider* size = slider(&dialog, CrystalOptionsDialog::kSizeMin, CrystalOptionsDialog::kSizeMax, v.size,
                           QStringLiteral("size"));
    QSlider* camber = slider(&dialog, CrystalOptionsDialog::kCamberMin, CrystalOptionsDialog::kCamberMax, v.camber,
                             QStringLiteral("camber"));
    grid->addWidget(new QLabel(QObject::tr("Size:"), &dialog), 0, 0);
    grid->addWidget(sliderRow(&dialog, size), 0, 1);
    grid->addWidget(new QLabel(QObject::tr("Camber:"), &dialog), 1, 0);
    grid->addWidget(sliderRow(&dialog, camber), 1, 1);
    // Only dragging the thumb previews; keys and page clicks only move it.
    QObject::connect(size, &QSlider::valueChanged, &dialog, [&state, size](int p) { state.sizeScrolled(p, size->isSliderDown()); });
    QObject::connect(camber, &QSlider::valueChanged, &dialog, [&state, camber](int p) { state.camberScrolled(p, camber->isSliderDown()); });

    auto* backgroundBox = new QGroupBox(QObject::tr("Background"), &dialog);
    auto* backgroundLayout = new QVBoxLayout(backgroundBox);
    auto* backgrounds = new QButtonGroup(&dialog);
    const char* names[] = {QT_TRANSLATE_NOOP("QObject", "None"), QT_TRANSLATE_NOOP("QObject", "Shadow"),
                           QT_TRANSLATE_NOOP("QObject", "Projection"), QT_TRANSLATE_NOOP("QObject", "Inverted Image")};
    for (int i = 0; i < 4; ++i) {
        auto* radio = new QRadioButton(QObject::tr(names[i]), backgroundBox);
        radio->setChecked(v.background == i);
        backgrounds->addButton(radio, i);
        backgroundLayout->addWidget(radio);
    }
    QObject::connect(backgrounds, &QButtonGroup::idClicked, &dialog, [&state](int id) { state.backgroundClicked(id); });
    grid->addWidget(backgroundBox, 2, 0, 1, 2);

    auto* wells = new QWidget(&dialog);
    auto* wellLayout = new QHBoxLayout(wells);
    wellLayout->setContentsMargins(0, 0, 0, 0);
    const std::pair<Well, const char*> wellNames[] = {{Well::Light, QT_TRANSLATE_NOOP("QObject", "light")},
                                                      {Well::Dark, QT_TRANSLATE_NOOP("QObject", "drak")},
                                                      {Well::Lamplight, QT_TRANSLATE_NOOP("QObject", "lamplight")}};
    for (const auto& [well, name] : wellNames) {
        auto* button = new QPushButton(wells);
        button->setObjectName(QStringLiteral("well_%1").arg(QLatin1String(name)));
        const ColorRef colour = well == Well::Light ? v.lightColor : well == Well::Dark ? v.darkColor : v.lamplightColor;
        paintWell(button, colour);
        wellLayout->addWidget(new QLabel(QObject::tr(name), wells));
        wellLayout->addWidget(button);
        QObject::connect(button, &QPushButton::clicked, &dialog, [&state, &dialog, button, w = well] {
            const QColor chosen = QColorDialog::getColor(Qt::black, &dialog);
            if (!chosen.isValid()) return;
            state.wellColourChosen(w, colourRef(chosen));
            paintWell(button, colourRef(chosen));
        });
    }
    grid->addWidget(wells, 3, 0, 1, 2);

    auto* shapes = new QListWidget(&dialog);
    shapes->setObjectName(QStringLiteral("shape"));
    for (int i = 0; i < 2; ++i) shapes->addItem(QObject::tr(CrystalOptionsDialog::shapeName(i)));
    shapes->setCurrentRow(v.shape);
    shapes->setMaximumHeight(shapes->sizeHintForRow(0) * 2 + 2 * shapes->frameWidth() + 4);
    QObject::connect(shapes, &QListWidget::currentRowChanged, &dialog, [&state](int row) {
        if (row >= 0) state.shapeSelected(row);
    });
    grid->addWidget(shapes, 4, 0, 1, 2);

    auto* buttons = new QDialogButtonBox(&dialog);
    buttons->addButton(QObject::tr("Apply"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&state, &dialog] {
        state.apply();
        dialog.accept();
    });
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    grid->addWidget(buttons, 5, 0, 1, 2);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace gs::app
