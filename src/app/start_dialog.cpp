#include "app/start_dialog.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/wizard_picture.h"

namespace gs::app {

StartDialog::StartDialog(StartChoice initial, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("startDialog"));
    setWindowTitle(tr("Start"));
    auto* picture = new WizardPicture(this);
    m_buttons[0] = new QRadioButton(tr("Load Image..."), this);
    m_buttons[1] = new QRadioButton(tr("Capture from Screen"), this);
    m_buttons[2] = new QRadioButton(tr("Wizard..."), this);
    auto* group = new QButtonGroup(this);
    auto* choices = new QVBoxLayout;
    for (int i = 0; i < 3; ++i) {
        group->addButton(m_buttons[i], i);
        choices->addWidget(m_buttons[i]);
    }
    choices->addStretch();
    m_buttons[int(initial)]->setChecked(true);
    auto* row = new QHBoxLayout;
    row->addWidget(picture);
    row->addSpacing(12);
    row->addLayout(choices, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);
}

StartChoice StartDialog::choice() const {
    for (int i = 0; i < 3; ++i)
        if (m_buttons[i]->isChecked()) return StartChoice(i);
    return StartChoice::LoadImage;
}

}  // namespace gs::app
