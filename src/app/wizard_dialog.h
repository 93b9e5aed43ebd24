#pragma once
// The batch wizard: one modal dialog showing the core's wizard pages one after the other, with the
// buttons of the page shown. The finish page starts the run on a thread of its own; the window stays
// alive meanwhile, and closing the dialog stops the run after the file it is writing.
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

#include <array>
#include <string>

#include "app/wizard_pages.h"
#include "wizard/wizard_flow.h"

namespace gs::app {

class WizardRun;

class WizardDialog : public QDialog {
    Q_OBJECT
public:
    // The option files live in optionsDir; `programBackground` is what GIF pictures are reduced over.
    WizardDialog(const std::string& optionsDir, ColorRef programBackground, WizardChoosers choosers,
                 QWidget* parent = nullptr);
    ~WizardDialog() override;

    WizardFlow& flow() { return m_flow; }
    WizardPageWidget* page(WizardPage page) const { return m_pages[size_t(page)]; }
    // Worker threads of the run; one less than the processors (at least one) unless set.
    void setJobs(int jobs) { m_jobs = jobs; }
    bool running() const { return m_run != nullptr; }

    // Closing stops a run under way; the files it has written stay.
    void done(int result) override;

signals:
    // The run has ended (also when cancelled); the finish page shows its counters.
    void runEnded();

private:
    QPushButton* addButton(const QString& text, const char* name);
    void refresh();
    void goNext();
    void startRun();

    WizardFlow m_flow;
    ColorRef m_programBackground;
    WizardChoosers m_choosers;
    int m_jobs;
    std::array<WizardPageWidget*, 6> m_pages{};
    QLabel* m_heading = nullptr;
    QStackedWidget* m_stack = nullptr;
    QPushButton* m_back = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_openFolder = nullptr;
    QPushButton* m_repeat = nullptr;
    QPushButton* m_finish = nullptr;
    WizardRun* m_run = nullptr;
    bool m_runPending = false;
};

}  // namespace gs::app
