#include "app/icon_check_dialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "base/user_text.h"

namespace gs::app {

IconCheckDialog::IconCheckDialog(const IconDoctorReport& report, QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("Check Icon"));
    auto* layout = new QVBoxLayout(this);
    int errors = 0, warnings = 0;
    for (const IconFinding& f : report.check.findings) {
        errors += f.severity == Severity::Error;
        warnings += f.severity == Severity::Warning;
    }
    const QString summary = report.check.clean() ? tr("No errors or warnings.")
                                                 : tr("%1 errors, %2 warnings.").arg(errors).arg(warnings);
    auto* title = new QLabel(QString::fromStdString(report.path) + "\n" + summary, this);
    title->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(title);

    m_findings = new QTreeWidget(this);
    m_findings->setRootIsDecorated(false);
    m_findings->setWordWrap(true);
    m_findings->setHeaderLabels({tr("Severity"), tr("Finding"), tr("Breaks")});
    for (const IconFinding& f : report.check.findings) {
        const QString text = QString::fromStdString(shownText(f));
        auto* item = new QTreeWidgetItem(m_findings, {QString::fromStdString(userText(severityName(f.severity))), text,
                                                      QString::fromStdString(shownBreaks(f))});
        item->setToolTip(1, text);
        if (f.severity == Severity::Error) item->setForeground(0, QColor(180, 0, 0));
        if (f.severity == Severity::Warning) item->setForeground(0, QColor(160, 100, 0));
    }
    m_findings->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_findings->setColumnWidth(1, 520);
    layout->addWidget(m_findings);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    m_repair = buttons->addButton(tr("Repair..."), QDialogButtonBox::AcceptRole);
    m_repair->setToolTip(tr("Write a mended copy: the images keep every pixel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(900, 420);
}

}  // namespace gs::app
