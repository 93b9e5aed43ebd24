#pragma once
// The wizard's pages as widgets. Each shows the state of the core's `WizardFlow` (values and
// enable rules) and writes what the user changes into the flow's options; the flow decides the
// rest.
#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

#include "base/color.h"
#include "wizard/wizard_flow.h"

namespace gs::app {

// The dialogs the pages open, replaceable so that tests can answer them.
struct WizardChoosers {
    // "&Add files": the chosen files (none when cancelled); the filter in its classic form.
    std::function<QStringList(QWidget*, const std::string& filter)> files;
    // "Browse": a folder, empty when cancelled.
    std::function<QString(QWidget*, const QString& start)> folder;
    std::function<std::optional<ColorRef>(QWidget*, ColorRef)> colour;
    // "Open destination folder": the desktop's file manager.
    std::function<void(const QString&)> openFolder;

    static WizardChoosers standard();
};

class WizardPageWidget : public QWidget {
    Q_OBJECT
public:
    WizardPageWidget(WizardFlow& flow, const WizardChoosers& choosers, QWidget* parent);
    // Shows the flow's values and enable rules.
    virtual void showState() = 0;

signals:
    // The user changed a value: buttons and enable rules follow.
    void changed();

protected:
    WizardFlow& m_flow;
    const WizardChoosers& m_choosers;
};

// A push button showing a colour, pressed to choose another.
class ColourWell : public QPushButton {
    Q_OBJECT
public:
    explicit ColourWell(QWidget* parent);
    void setColour(ColorRef colour);
};

class ModePage : public WizardPageWidget {
    Q_OBJECT
public:
    ModePage(WizardFlow& flow, const WizardChoosers& choosers, QWidget* parent);
    void showState() override;

private:
    QRadioButton* m_toIcon;
    QRadioButton* m_toImage;
};

class InputFilesPage : public WizardPageWidget {
    Q_OBJECT
public:
    InputFilesPage(WizardFlow& flow, const WizardChoosers& choosers, QWidget* parent);
    void showState() override;
    QListWidget* list() const { return m_list; }

private:
    QListWidget* m_list;
};

class IconOptionsPage : public WizardPageWidget {
    Q_OBJECT
public:
    IconOptionsPage(WizardFlow& flow, const WizardChoosers& choosers, QWidget* parent);
    void showState() override;

private:
    QCheckBox* addFlag(const char* text, const char* name, int32_t WizardIconOptions::*field);

    QButtonGroup* m_sizes;
    QButtonGroup* m_colours;
    QLineEdit* m_width;
    QLineEdit* m_height;
    QCheckBox* m_stretch = nullptr;
    ColourWell* m_well;
    std::vector<std::pair<QCheckBox*, int32_t WizardIconOptions::*>> m_flags;
};

class ImageOptionsPage : public WizardPageWidget {
    Q_OBJECT
public:
    ImageOptionsPage(WizardFlow& flow, const WizardChoosers& choosers, QWidget* parent);
    void showState() override;

private:
    QCheckBox* addFlag(const char* text, const char* name, int32_t WizardImageOptions::*field);

    ColourWell* m_well;
    std::vector<std::pair<QCheckBox*, int32_t WizardImageOptions::*>> m_flags;
};

class OutputPathPage : public WizardPageWidget {
    Q_OBJECT
public:
    OutputPathPage(WizardFlow& flow, const WizardChoosers& choosers, QWidget* parent);
    void showState() override;

private:
    QLineEdit* m_path;
};

class FinishPage : public WizardPageWidget {
    Q_OBJECT
public:
    FinishPage(WizardFlow& flow, const WizardChoosers& choosers, QWidget* parent);
    void showState() override;

private:
    QLabel* m_sources;
    QLabel* m_processed;
    QLabel* m_saved;
    QProgressBar* m_progress;
    QLabel* m_status;
};

}  // namespace gs::app
