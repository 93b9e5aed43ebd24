#pragma once
// "Start": the three ways to begin, the last choice preselected.
#include <QDialog>
#include <QRadioButton>

#include "document/start_choice.h"

namespace gs::app {

class StartDialog : public QDialog {
    Q_OBJECT
public:
    StartDialog(StartChoice initial, QWidget* parent);
    StartChoice choice() const;
    QRadioButton* button(StartChoice choice) const { return m_buttons[int(choice)]; }

private:
    QRadioButton* m_buttons[3];
};

}  // namespace gs::app
