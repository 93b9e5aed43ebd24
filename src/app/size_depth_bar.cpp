#include "app/size_depth_bar.h"

#include <QLabel>

#include "app/icon_size_dialog.h"

namespace gs::app {

SizeDepthBar::SizeDepthBar(AppCore& core, QWidget* parent)
    : QToolBar(tr("Size & Color Depth"), parent), m_core(core), m_size(new QComboBox(this)), m_depth(new QComboBox(this)) {
    setObjectName(QStringLiteral("sizeDepthBar"));
    m_size->setObjectName(QStringLiteral("sizeSelector"));
    m_depth->setObjectName(QStringLiteral("depthSelector"));
    m_size->setMinimumContentsLength(8);
    m_depth->setMinimumContentsLength(9);
    m_first = addSeparator();
    addWidget(new QLabel(tr("Size:"), this));
    addWidget(m_size);
    addWidget(new QLabel(tr("Color:"), this));
    addWidget(m_depth);
    showList();
    m_core.sizes().setChangedCallback([this] { showList(); });
    connect(m_size, &QComboBox::activated, this, &SizeDepthBar::sizeActivated);
    connect(m_depth, &QComboBox::activated, this, [this](int index) {
        m_core.sizes().chooseDepth(index);
        emit formatChanged();
    });
}

void SizeDepthBar::showList() {
    const SizeDepthList& list = m_core.sizes();
    const QSignalBlocker b1(m_size), b2(m_depth);
    m_size->clear();
    for (const SizeItem& item : list.sizeItems()) m_size->addItem(QString::fromStdString(item.text));
    m_size->setCurrentIndex(list.sizeSelection());
    m_depth->clear();
    for (const DepthItem& item : list.depthItems()) m_depth->addItem(QString::fromStdString(item.text));
    m_depth->setCurrentIndex(list.depthSelection());
}

void SizeDepthBar::sizeActivated(int index) {
    if (m_core.sizes().chooseSize(index) == SizeChoice::Custom) {
        // The dialog runs after the list has closed its popup.
        QMetaObject::invokeMethod(this, [this] {
            m_core.sizes().customSizeChosen(IconSizeDialog::ask(m_core.prompts(), this));
            emit formatChanged();
        }, Qt::QueuedConnection);
        return;
    }
    emit formatChanged();
}

}  // namespace gs::app
