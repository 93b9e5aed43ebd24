#include "app/qt_prompts.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>

#include "document/file_filter.h"

namespace gs::app {

QString qtNameFilters(const std::string& filter) {
    QStringList list;
    for (const std::string& f : nameFiltersOf(filter)) list << QString::fromStdString(f);
    return list.join(QStringLiteral(";;"));
}

namespace {

QString captionOf(const std::string& caption) {
    return caption.empty() ? QStringLiteral("Glyphsmith") : QString::fromStdString(caption);
}

}  // namespace

void QtPrompts::message(const std::string& text, const std::string& caption) {
    QMessageBox::information(m_parent, captionOf(caption), QString::fromStdString(text));
}

Answer QtPrompts::ask(const std::string& text, Buttons buttons) {
    const QString t = QString::fromStdString(text);
    switch (buttons) {
    case Buttons::Ok: QMessageBox::information(m_parent, captionOf({}), t); return Answer::Ok;
    case Buttons::OkCancel: {
        auto b = QMessageBox::question(m_parent, captionOf({}), t, QMessageBox::Ok | QMessageBox::Cancel,
                                       QMessageBox::Cancel);
        return b == QMessageBox::Ok ? Answer::Ok : Answer::Cancel;
    }
    case Buttons::YesNoCancel: {
        auto b = QMessageBox::question(m_parent, captionOf({}), t,
                                       QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
        return b == QMessageBox::Yes ? Answer::Yes : b == QMessageBox::No ? Answer::No : Answer::Cancel;
    }
    }
    return Answer::Cancel;
}

std::optional<std::string> QtPrompts::saveFileName(const FileDialog& dialog) {
    QFileDialog d(m_parent);
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.setNameFilter(qtNameFilters(dialog.filter));
    if (!dialog.defaultExtension.empty()) d.setDefaultSuffix(QString::fromStdString(dialog.defaultExtension));
    if (!dialog.defaultName.empty()) d.selectFile(QString::fromStdString(dialog.defaultName));
    d.setOption(QFileDialog::DontConfirmOverwrite, !dialog.overwritePrompt);
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return std::nullopt;
    return d.selectedFiles().first().toStdString();
}

std::optional<std::string> QtPrompts::openFileName(const FileDialog& dialog) {
    QFileDialog d(m_parent);
    d.setAcceptMode(QFileDialog::AcceptOpen);
    d.setFileMode(QFileDialog::ExistingFile);
    d.setNameFilter(qtNameFilters(dialog.filter));
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return std::nullopt;
    return d.selectedFiles().first().toStdString();
}

std::optional<ColorRef> QtPrompts::chooseColour(ColorRef initial) {
    const QColor c = QColorDialog::getColor(QColor(int(initial & 0xFF), int(initial >> 8 & 0xFF), int(initial >> 16 & 0xFF)),
                                            m_parent);
    if (!c.isValid()) return std::nullopt;
    return RGB(uint8_t(c.red()), uint8_t(c.green()), uint8_t(c.blue()));
}

}  // namespace gs::app
