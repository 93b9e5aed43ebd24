#include "app/tool_box_widget.h"

#include <QGridLayout>
#include <QToolButton>

#include "app/tool_icons.h"
#include "base/user_text.h"
#include "editor/tool_box.h"

namespace gs::app {

ToolBoxWidget::ToolBoxWidget(AppCore& core, const std::function<QAction*(Command)>& commandAction, QWidget* parent)
    : QWidget(parent), m_core(core), m_group(new QActionGroup(this)) {
    setObjectName(QStringLiteral("toolBoxButtons"));
    m_group->setExclusive(true);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setSpacing(1);
    int index = 0;
    for (const ToolBoxButton& b : toolBoxButtons()) {
        auto* button = new QToolButton(this);
        button->setAutoRaise(true);
        button->setIconSize(QSize(16, 16));
        QAction* action = nullptr;
        if (b.tool) {
            action = new QAction(toolBoxIcon(b.id), QString::fromStdString(userText(b.tip)), this);
            action->setCheckable(true);
            action->setObjectName(QStringLiteral("tool%1").arg(b.id));
            m_group->addAction(action);
            m_tools.insert(b.id, action);
            const uint32_t id = b.id;
            connect(action, &QAction::triggered, this, [this, id] {
                m_core.selectTool(id);
                emit toolChosen(id);
            });
        } else {
            action = commandAction(Command(b.id));
            if (!action) continue;
            if (action->icon().isNull()) action->setIcon(toolBoxIcon(b.id));
        }
        button->setDefaultAction(action);
        button->setToolTip(QString::fromStdString(userText(b.tip)));
        grid->addWidget(button, index / kToolBoxColumns, index % kToolBoxColumns);
        ++index;
    }
    grid->setRowStretch(index / kToolBoxColumns + 1, 1);
}

void ToolBoxWidget::showPressed(uint32_t toolId, bool pressed) {
    QAction* a = m_tools.value(toolId);
    if (!a) return;
    if (pressed) {
        a->setChecked(true);
    } else if (a->isChecked()) {
        // An exclusive group keeps one button down; released means none is.
        m_group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
        a->setChecked(false);
        m_group->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    }
}

}  // namespace gs::app
