#include "app/wizard_dialog.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QTimer>
#include <QVBoxLayout>

#include <thread>

#include "app/wizard_picture.h"
#include "app/wizard_run.h"
#include "base/user_text.h"

namespace gs::app {

namespace {

QString shown(const char* text) { return QString::fromStdString(userText(text)); }

}  // namespace

WizardDialog::WizardDialog(const std::string& optionsDir, ColorRef programBackground, WizardChoosers choosers,
                           QWidget* parent)
    : QDialog(parent),
      m_flow(optionsDir),
      m_programBackground(programBackground),
      m_choosers(std::move(choosers)),
      m_jobs(wizardJobs(std::thread::hardware_concurrency())) {
    setModal(true);
    auto* outer = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new WizardPicture(this));
    top->addSpacing(8);
    auto* layout = new QVBoxLayout;
    top->addLayout(layout, 1);
    outer->addLayout(top, 1);
    m_heading = new QLabel(this);
    QFont headingFont = m_heading->font();
    headingFont.setBold(true);
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.25);
    m_heading->setFont(headingFont);
    layout->addWidget(m_heading);

    m_stack = new QStackedWidget(this);
    m_pages = {new ModePage(m_flow, m_choosers, m_stack),        new InputFilesPage(m_flow, m_choosers, m_stack),
               new IconOptionsPage(m_flow, m_choosers, m_stack), new ImageOptionsPage(m_flow, m_choosers, m_stack),
               new OutputPathPage(m_flow, m_choosers, m_stack),  new FinishPage(m_flow, m_choosers, m_stack)};
    for (WizardPageWidget* p : m_pages) {
        m_stack->addWidget(p);
        connect(p, &WizardPageWidget::changed, this, &WizardDialog::refresh);
    }
    layout->addWidget(m_stack, 1);

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    outer->addWidget(line);
    auto* row = new QHBoxLayout;
    m_openFolder = addButton(tr("Open destination folder"), "openFolder");
    row->addWidget(m_openFolder);
    row->addStretch();
    m_back = addButton(tr("<&Back"), "back");
    m_next = addButton(tr("&Next>"), "next");
    m_repeat = addButton(tr("&Repeat"), "repeat");
    m_finish = addButton(tr("&Finish"), "finish");
    m_cancel = addButton(tr("&Cancel"), "cancel");
    for (QPushButton* b : {m_back, m_next, m_repeat, m_finish, m_cancel}) row->addWidget(b);
    outer->addLayout(row);

    connect(m_back, &QAbstractButton::clicked, this, [this] {
        m_flow.back();
        refresh();
    });
    connect(m_repeat, &QAbstractButton::clicked, this, [this] {
        m_flow.back();
        refresh();
    });
    connect(m_next, &QAbstractButton::clicked, this, &WizardDialog::goNext);
    connect(m_finish, &QAbstractButton::clicked, this, &WizardDialog::goNext);
    connect(m_cancel, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(m_openFolder, &QAbstractButton::clicked, this,
            [this] { m_choosers.openFolder(QString::fromStdString(m_flow.options().output.path)); });
    resize(640, 460);
    refresh();
}

WizardDialog::~WizardDialog() { delete m_run; }

QPushButton* WizardDialog::addButton(const QString& text, const char* name) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

void WizardDialog::refresh() {
    const WizardPage page = m_flow.page();
    const bool finish = page == WizardPage::Finish;
    setWindowTitle(shown(wizardPageTitle(page)));
    m_heading->setText(shown(wizardPageTitle(page)));
    m_stack->setCurrentWidget(m_pages[size_t(page)]);
    m_pages[size_t(page)]->showState();
    m_back->setVisible(!finish && m_flow.backShown());
    m_next->setVisible(!finish);
    m_cancel->setVisible(!finish);
    m_openFolder->setVisible(finish);
    m_repeat->setVisible(finish);
    m_finish->setVisible(finish);
    m_next->setEnabled(m_flow.nextEnabled());
    m_finish->setEnabled(finish && m_flow.nextEnabled());
    m_repeat->setEnabled(finish && m_flow.backEnabled());
    (finish ? m_finish : m_next)->setDefault(true);
    // The finish page starts the run a moment after it is shown, so that it is painted first.
    if (finish && !m_flow.running() && !m_flow.runDone() && !m_runPending) {
        m_runPending = true;
        QTimer::singleShot(150, this, &WizardDialog::startRun);
    }
}

void WizardDialog::goNext() {
    std::string error;
    if (!m_flow.next(&error)) {
        if (!error.empty()) QMessageBox::warning(this, shown(kWizardModeTitle), shown(error.c_str()));
        return;
    }
    if (m_flow.ended()) {
        accept();
        return;
    }
    refresh();
}

void WizardDialog::startRun() {
    m_runPending = false;
    if (m_flow.page() != WizardPage::Finish || m_flow.running() || m_flow.runDone() || m_run) return;
    m_flow.runStarted();
    m_run = new WizardRun(m_flow.options(), m_programBackground, m_jobs, this);
    connect(m_run, &WizardRun::progress, this, [this](const BatchCounters& counters) {
        m_flow.runProgress(counters);
        m_pages[size_t(WizardPage::Finish)]->showState();
    });
    connect(m_run, &WizardRun::finished, this, [this](const BatchCounters& counters) {
        m_run->deleteLater();
        m_run = nullptr;
        m_flow.runFinished(counters);
        refresh();
        emit runEnded();
    });
    refresh();
    m_run->start();
}

void WizardDialog::done(int result) {
    if (m_run) {
        // Stop after the file being written and wait for the thread: only complete files stay.
        delete m_run;
        m_run = nullptr;
    }
    m_flow.cancel();
    QDialog::done(result);
}

}  // namespace gs::app
