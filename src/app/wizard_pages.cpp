// The mode, input files, output path and finish pages, and what every page shares.
#include "app/wizard_pages.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QUrl>
#include <QVBoxLayout>

#include "app/colour_dialog.h"
#include "app/qt_prompts.h"
#include "base/user_text.h"

namespace gs::app {

namespace {

QLabel* wrappedLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

}  // namespace

// Each chooser wraps a real dialog; tests can replace any member with a function that answers
// directly.
WizardChoosers WizardChoosers::standard() {
    WizardChoosers c;
    // The filter goes through userText, then qtNameFilters, to become Qt's name filter list. The
    // empty caption and start folder leave both to Qt, and a cancelled dialog returns an empty
    // list.
    c.files = [](QWidget* parent, const std::string& filter) {
        return QFileDialog::getOpenFileNames(parent, {}, {}, qtNameFilters(userText(filter)));
    };
    // The dialog opens at the start path, normally the text in the output field. ShowDirsOnly
    // hides files, and a cancel returns an empty string.
    c.folder = [](QWidget* parent, const QString& start) {
        return QFileDialog::getExistingDirectory(parent, QString::fromStdString(userText(kWizardFolderChooserTitle)),
                                                 start, QFileDialog::ShowDirsOnly);
    };
    c.colour = [](QWidget* parent, ColorRef initial) { return askColour(parent, initial); };
    // fromLocalFile turns the path into a file URL, which the desktop hands to its file manager.
    c.openFolder = [](const QString& path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
    return c;
}

// The flow and the choosers are held by reference, so both must outlive every page built on them.
WizardPageWidget::WizardPageWidget(WizardFlow& flow, const WizardChoosers& choosers, QWidget* parent)
    : QWidget(parent), m_flow(flow), m_choosers(choosers) {}

// The fixed 48 by 24 size keeps the button the same whatever swatch it shows.
ColourWell::ColourWell(QWidget* parent) : QPushButton(parent) { setFixedSize(48, 24); }

void ColourWell::setColour(ColorRef colour) {
    QPixmap swatch(32, 14);
    // A ColorRef keeps red in its low byte, so 0x00FF8000 fills the swatch with red 0x00, green
    // 0x80 and blue 0xFF.
    swatch.fill(QColor(int(GetRValue(colour)), int(GetGValue(colour)), int(GetBValue(colour))));
    // The temporary painter draws a one-pixel outline in its default pen around the swatch's edge,
    // so pale colours stay visible. It is destroyed at the end of the statement, before the pixmap
    // becomes the icon.
    QPainter(&swatch).drawRect(0, 0, 31, 13);
    setIcon(QIcon(swatch));
    // Matching the icon size to the pixmap keeps Qt from scaling the swatch.
    setIconSize(swatch.size());
}

// --- Mode ------------------------------------------------------------------------------------------

ModePage::ModePage(WizardFlow& flow, const WizardChoosers& choosers, QWidget* parent)
    : WizardPageWidget(flow, choosers, parent) {
    auto* layout = new QVBoxLayout(this);
    m_toIcon = new QRadioButton(tr("Image to Icon"), this);
    m_toImage = new QRadioButton(tr("Icon to Image"), this);
    m_toIcon->setObjectName(QStringLiteral("toIcon"));
    m_toImage->setObjectName(QStringLiteral("toImage"));
    layout->addWidget(m_toIcon);
    auto* toIconText =
        wrappedLabel(tr("Converts BMP, JPEG, GIF, PNG, TGA, TIF and PCX formats into Windows icons."), this);
    // Indents the description 24 pixels under its button and leaves 12 pixels before the second
    // choice.
    toIconText->setContentsMargins(24, 0, 0, 12);
    layout->addWidget(toIconText);
    layout->addWidget(m_toImage);
    auto* toImageText =
        wrappedLabel(tr("Converts Windows icon into  BMP, JPEG, GIF, PNG, TGA, TIF and PCX formats."), this);
    toImageText->setContentsMargins(24, 0, 0, 0);
    layout->addWidget(toImageText);
    layout->addStretch();
    // A click writes the mode straight into the flow's options; changed lets the owner refresh
    // buttons and enable rules.
    connect(m_toIcon, &QAbstractButton::clicked, this, [this] {
        m_flow.options().mode.mode = kImageToIcon;
        emit changed();
    });
    connect(m_toImage, &QAbstractButton::clicked, this, [this] {
        m_flow.options().mode.mode = kIconToImage;
        emit changed();
    });
}

// Any mode other than kIconToImage checks the Image to Icon button, so after this call exactly one
// of the two is checked.
void ModePage::showState() { (m_flow.mode() == kIconToImage ? m_toImage : m_toIcon)->setChecked(true); }

// --- Input files -----------------------------------------------------------------------------------

InputFilesPage::InputFilesPage(WizardFlow& flow, const WizardChoosers& choosers, QWidget* parent)
    : WizardPageWidget(flow, choosers, parent) {
    auto* layout = new QHBoxLayout(this);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("inputList"));
    // Several rows can be selected, but Delete acts only on the current row.
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    layout->addWidget(m_list, 1);
    auto* buttons = new QVBoxLayout;
    // Captures buttons by reference, which is safe only while the constructor runs; every button
    // is parented to the page and gets an object name.
    auto addButton = [&](const QString& text, const char* name) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        buttons->addWidget(b);
        return b;
    };
    QPushButton* add = addButton(tr("&Add files"), "addFiles");
    QPushButton* remove = addButton(tr("&Delete"), "deleteFile");
    QPushButton* clear = addButton(tr("C&lear"), "clearFiles");
    buttons->addStretch();
    layout->addLayout(buttons);

    connect(add, &QAbstractButton::clicked, this, [this] {
        std::vector<std::string> paths;
        // The dialog is parented to the top-level window, and the flow supplies the file filter.
        for (const QString& p : m_choosers.files(window(), m_flow.inputFilter())) paths.push_back(p.toStdString());
        // A cancelled dialog yields no paths, so neither the flow nor changed is touched.
        if (paths.empty()) return;
        m_flow.addInputs(paths);
        emit changed();
    });
    connect(remove, &QAbstractButton::clicked, this, [this] {
        // The item with the focus, one item; none: nothing.
        m_flow.deleteInput(m_list->currentItem() ? m_list->currentRow() : -1);
        // changed is emitted even when no row was current.
        emit changed();
    });
    connect(clear, &QAbstractButton::clicked, this, [this] {
        m_flow.clearInputs();
        emit changed();
    });
}

void InputFilesPage::showState() {
    const auto& paths = m_flow.options().input.paths;
    // The current row is read before clear, which resets it.
    const int current = m_list->currentRow();
    m_list->clear();
    for (const std::string& p : paths) m_list->addItem(QString::fromStdString(p));
    // Clamps the old row to the new last row: row 4 with three paths left makes row 2 current.
    // With an empty list, or no previous current row, nothing is selected.
    if (current >= 0 && m_list->count() > 0) m_list->setCurrentRow(std::min(current, m_list->count() - 1));
}

// --- Output path -----------------------------------------------------------------------------------

OutputPathPage::OutputPathPage(WizardFlow& flow, const WizardChoosers& choosers, QWidget* parent)
    : WizardPageWidget(flow, choosers, parent) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Destination path:"), this));
    auto* row = new QHBoxLayout;
    m_path = new QLineEdit(this);
    m_path->setObjectName(QStringLiteral("outputPath"));
    // Caps typed input at 4096 characters.
    m_path->setMaxLength(4096);
    auto* browse = new QPushButton(tr("Browse"), this);
    browse->setObjectName(QStringLiteral("browse"));
    row->addWidget(m_path, 1);
    row->addWidget(browse);
    layout->addLayout(row);
    layout->addStretch();
    // textEdited fires only for user edits, not for setText in showState, so showing the state
    // never writes it back into the flow.
    connect(m_path, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_flow.options().output.path = text.toStdString();
        emit changed();
    });
    connect(browse, &QAbstractButton::clicked, this, [this] {
        // A chosen folder replaces the whole output path; the field shows it at the next
        // showState.
        const QString folder = m_choosers.folder(window(), m_path->text());
        if (folder.isEmpty()) return;
        m_flow.options().output.path = folder.toStdString();
        emit changed();
    });
}

void OutputPathPage::showState() {
    const QString path = QString::fromStdString(m_flow.options().output.path);
    // setText moves the caret to the end, so skipping it when the text already matches leaves the
    // caret where the user is typing.
    if (m_path->text() != path) m_path->setText(path);
}

// --- Finish ----------------------------------------------------------------------------------------

FinishPage::FinishPage(WizardFlow& flow, const WizardChoosers& choosers, QWidget* parent)
    : WizardPageWidget(flow, choosers, parent) {
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    // Each value label starts at "0" until showState fills it in.
    auto value = [&](const char* name) {
        auto* label = new QLabel(QStringLiteral("0"), this);
        label->setObjectName(QString::fromLatin1(name));
        return label;
    };
    m_sources = value("sourceFiles");
    m_processed = value("processedFiles");
    m_saved = value("savedFiles");
    form->addRow(tr("Sourec files:"), m_sources);
    form->addRow(tr("Processed files:"), m_processed);
    form->addRow(tr("Saved files:"), m_saved);
    layout->addLayout(form);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("progress"));
    layout->addWidget(m_progress);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("status"));
    layout->addWidget(m_status);
    layout->addStretch();
}

void FinishPage::showState() {
    const BatchCounters& c = m_flow.counters();
    m_sources->setText(QString::number(c.sourceFiles));
    m_processed->setText(QString::number(c.processed));
    // The saved count comes from the flow's savedShown, not from the counters.
    m_saved->setText(QString::number(m_flow.savedShown()));
    // Holding the maximum at 1 or more keeps a run with no source files from getting a 0 to 0
    // range, which QProgressBar draws as a busy indicator.
    m_progress->setRange(0, std::max(1, c.sourceFiles));
    // The value is clamped to the maximum: three source files at position 5 show 3. With no source
    // files, the maximum is 1.
    m_progress->setValue(std::min(c.position(), std::max(1, c.sourceFiles)));
    // An empty status clears the label; any other status is passed through userText first.
    m_status->setText(m_flow.status().empty() ? QString() : QString::fromStdString(userText(m_flow.status())));
}

}  // namespace gs::app
