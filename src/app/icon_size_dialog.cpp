#include "app/icon_size_dialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>

namespace gs::app {

IconSizeDialog::IconSizeDialog(Prompts& prompts, QWidget* parent)
    : QDialog(parent),
      m_prompts(prompts),
      m_widthEdit(new QLineEdit(this)),
      m_heightEdit(new QLineEdit(this)),
      m_widthSlider(new QSlider(Qt::Horizontal, this)),
      m_heightSlider(new QSlider(Qt::Horizontal, this)),
      m_square(new QCheckBox(tr("Square"), this)) {
    setObjectName(QStringLiteral("iconSizeDialog"));
    setWindowTitle(tr("Icon Size"));
    for (QSlider* s : {m_widthSlider, m_heightSlider}) {
        s->setRange(IconSizeDialogState::kMin, IconSizeDialogState::kMax);
        s->setMinimumWidth(160);
    }
    for (QLineEdit* e : {m_widthEdit, m_heightEdit}) e->setMaximumWidth(60);
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(tr("width:"), this), 0, 0);
    grid->addWidget(m_widthEdit, 0, 1);
    grid->addWidget(m_widthSlider, 0, 2);
    grid->addWidget(new QLabel(tr("height:"), this), 1, 0);
    grid->addWidget(m_heightEdit, 1, 1);
    grid->addWidget(m_heightSlider, 1, 2);
    grid->addWidget(m_square, 2, 1, 1, 2);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    grid->addWidget(buttons, 3, 0, 1, 3);
    connect(buttons, &QDialogButtonBox::accepted, this, &IconSizeDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    m_state.setShowCallback([this] { show4(); });
    show4();
    using Control = IconSizeDialogState::Control;
    connect(m_widthEdit, &QLineEdit::textEdited, this, [this](const QString& t) { m_state.editChanged(Control::WidthEdit, t.toStdString()); });
    connect(m_heightEdit, &QLineEdit::textEdited, this, [this](const QString& t) { m_state.editChanged(Control::HeightEdit, t.toStdString()); });
    connect(m_widthSlider, &QSlider::valueChanged, this, [this](int v) { m_state.sliderMoved(Control::WidthSlider, v); });
    connect(m_heightSlider, &QSlider::valueChanged, this, [this](int v) { m_state.sliderMoved(Control::HeightSlider, v); });
    connect(m_square, &QCheckBox::toggled, this, [this](bool on) { m_state.setSquare(on); });
}

void IconSizeDialog::show4() {
    const QSignalBlocker b1(m_widthEdit), b2(m_heightEdit), b3(m_widthSlider), b4(m_heightSlider), b5(m_square);
    if (m_widthEdit->text().toStdString() != m_state.widthText()) m_widthEdit->setText(QString::fromStdString(m_state.widthText()));
    if (m_heightEdit->text().toStdString() != m_state.heightText()) m_heightEdit->setText(QString::fromStdString(m_state.heightText()));
    m_widthSlider->setValue(m_state.widthSlider());
    m_heightSlider->setValue(m_state.heightSlider());
    m_square->setChecked(m_state.square());
}

void IconSizeDialog::accept() {
    m_result = m_state.accept(m_prompts);
    if (m_result) QDialog::accept();
}

std::optional<Size> IconSizeDialog::ask(Prompts& prompts, QWidget* parent) {
    IconSizeDialog dialog(prompts, parent);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.result();
}

}  // namespace gs::app
