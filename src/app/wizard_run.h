#pragma once
// A batch run of the wizard on a thread of its own, so the window stays alive while it works. Its
// progress reaches the window's thread queued, in order; a message box the run asks for is shown
// modally on the window's thread while the run waits for it. Cancelling stops the run before its
// next file; every file already written is complete (each is written beside its name and renamed).
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <atomic>
#include <memory>
#include <thread>

#include "wizard/batch_run.h"
#include "wizard/wizard_options.h"

Q_DECLARE_METATYPE(gs::BatchCounters)

namespace gs::app {

class WizardRun : public QObject {
    Q_OBJECT
public:
    // `dialogParent` is the parent of the run's message boxes.
    WizardRun(WizardOptions options, ColorRef programBackground, int jobs, QWidget* dialogParent);
    // Cancels the run and waits for its thread.
    ~WizardRun() override;

    void start();
    // Asks the run to stop before its next file; returns at once.
    void cancel();
    bool cancelled() const { return m_cancel->load(); }

signals:
    // After every input, in list order, on the window's thread.
    void progress(const gs::BatchCounters& counters);
    // Once, when the run has ended (also when it was cancelled).
    void finished(const gs::BatchCounters& counters);

private:
    WizardOptions m_options;
    ColorRef m_programBackground;
    int m_jobs;
    QPointer<QWidget> m_dialogParent;
    std::shared_ptr<std::atomic<bool>> m_cancel = std::make_shared<std::atomic<bool>>(false);
    std::thread m_thread;
};

}  // namespace gs::app
