#include "app/wizard_run.h"

#include <QMessageBox>

#include <chrono>
#include <future>

#include "base/prompts.h"
#include "wizard/wizard_flow.h"

namespace gs::app {

namespace {

// The run's message boxes, asked from the run's thread: shown on the window's thread, modal, while
// the run waits. A cancelled run stops waiting (the box, if it is up, stays until it is answered).
class RunPrompts : public SilentPrompts {
public:
    RunPrompts(QObject* context, QPointer<QWidget> parent, std::shared_ptr<std::atomic<bool>> cancel)
        : m_context(context), m_parent(std::move(parent)), m_cancel(std::move(cancel)) {}

    void message(const std::string& text, const std::string& caption) override {
        if (m_cancel->load()) return;
        auto answered = std::make_shared<std::promise<void>>();
        std::future<void> done = answered->get_future();
        QPointer<QWidget> parent = m_parent;
        auto cancel = m_cancel;
        QMetaObject::invokeMethod(
            m_context,
            [answered, parent, cancel, text, caption] {
                if (!cancel->load())
                    QMessageBox::information(parent, QString::fromStdString(caption), QString::fromStdString(text));
                answered->set_value();
            },
            Qt::QueuedConnection);
        while (done.wait_for(std::chrono::milliseconds(20)) == std::future_status::timeout)
            if (m_cancel->load()) return;
    }

private:
    QObject* m_context;
    QPointer<QWidget> m_parent;
    std::shared_ptr<std::atomic<bool>> m_cancel;
};

}  // namespace

WizardRun::WizardRun(WizardOptions options, ColorRef programBackground, int jobs, QWidget* dialogParent)
    : m_options(std::move(options)),
      m_programBackground(programBackground),
      m_jobs(jobs),
      m_dialogParent(dialogParent) {
    qRegisterMetaType<gs::BatchCounters>();
}

WizardRun::~WizardRun() {
    cancel();
    if (m_thread.joinable()) m_thread.join();
}

void WizardRun::start() {
    if (m_thread.joinable()) return;
    m_thread = std::thread([this] {
        RunPrompts prompts(this, m_dialogParent, m_cancel);
        BatchHooks hooks;
        hooks.prompts = &prompts;
        hooks.cancel = m_cancel.get();
        hooks.jobs = m_jobs;
        // Queued with this object as context: nothing arrives once the run is gone.
        hooks.progress = [this](const BatchCounters& counters) {
            QMetaObject::invokeMethod(
                this, [this, counters] { emit progress(counters); }, Qt::QueuedConnection);
        };
        const BatchCounters counters = runWizardConversion(m_options, hooks, m_programBackground);
        QMetaObject::invokeMethod(
            this, [this, counters] { emit finished(counters); }, Qt::QueuedConnection);
    });
}

void WizardRun::cancel() { m_cancel->store(true); }

}  // namespace gs::app
