// The icon options page ("Image to Icon") and the image options page ("Icon to Image").
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QVBoxLayout>

#include "app/wizard_pages.h"

namespace gs::app {

namespace {

const char* const kSizeTexts[] = {QT_TRANSLATE_NOOP("gs::app::IconOptionsPage", "16x16"),
                                  QT_TRANSLATE_NOOP("gs::app::IconOptionsPage", "24x24"),
                                  QT_TRANSLATE_NOOP("gs::app::IconOptionsPage", "32x32"),
                                  QT_TRANSLATE_NOOP("gs::app::IconOptionsPage", "48x48"),
                                  QT_TRANSLATE_NOOP("gs::app::IconOptionsPage", "64x64"),
                                  QT_TRANSLATE_NOOP("gs::app::IconOptionsPage", "72x72"),
                                  QT_TRANSLATE_NOOP("gs::app::IconOptionsPage", "96x96"),
                                  QT_TRANSLATE_NOOP("gs::app::IconOptionsPage", "128x128"),
                                  QT_TRANSLATE_NOOP("gs::app::IconOptionsPage", "Custom size"),
                                  QT_TRANSLATE_NOOP("gs::app::IconOptionsPage", "As is")};
const char* const kColourTexts[] = {
    QT_TRANSLATE_NOOP("gs::app::IconOptionsPage", "Windows XP Colors with Alpha Channel(16.8M 32bits)"),
    QT_TRANSLATE_NOOP("gs::app::IconOptionsPage", "256 Indexed Colors(8bits)"),
    QT_TRANSLATE_NOOP("gs::app::IconOptionsPage", "16 Indexed Colors(4bits)"),
    QT_TRANSLATE_NOOP("gs::app::IconOptionsPage", "True Colors 16.8M(24bits)"),
    QT_TRANSLATE_NOOP("gs::app::IconOptionsPage", "Monochrome(1bits)")};

QButtonGroup* radioGroup(QWidget* owner, const char* const* texts, int count, const char* prefix) {
    auto* group = new QButtonGroup(owner);
    for (int i = 0; i < count; ++i) {
        auto* radio = new QRadioButton(QCoreApplication::translate("gs::app::IconOptionsPage", texts[i]), owner);
        radio->setObjectName(QString::fromLatin1(prefix) + QString::number(i));
        group->addButton(radio, i);
    }
    return group;
}

}  // namespace

// --- Icon options ----------------------------------------------------------------------------------

QCheckBox* IconOptionsPage::addFlag(const char* text, const char* name, int32_t WizardIconOptions::*field) {
    auto* box = new QCheckBox(tr(text), this);
    box->setObjectName(QString::fromLatin1(name));
    m_flags.emplace_back(box, field);
    connect(box, &QAbstractButton::clicked, this, [this, field](bool on) {
        m_flow.options().icon.*field = on ? 1 : 0;
        emit changed();
    });
    return box;
}

IconOptionsPage::IconOptionsPage(WizardFlow& flow, const WizardChoosers& choosers, QWidget* parent)
    : WizardPageWidget(flow, choosers, parent) {
    auto* layout = new QGridLayout(this);

    auto* sizeBox = new QGroupBox(tr("Icon size"), this);
    auto* sizeGrid = new QGridLayout(sizeBox);
    m_sizes = radioGroup(sizeBox, kSizeTexts, 10, "size");
    for (int i = 0; i < 8; ++i) sizeGrid->addWidget(m_sizes->button(i), i % 4, i / 4);
    sizeGrid->addWidget(m_sizes->button(WizardIconOptions::kCustomSizeIndex), 4, 0);
    sizeGrid->addWidget(m_sizes->button(WizardIconOptions::kAsIsSizeIndex), 4, 1);
    auto* custom = new QHBoxLayout;
    m_width = new QLineEdit(sizeBox);
    m_height = new QLineEdit(sizeBox);
    m_width->setObjectName(QStringLiteral("customWidth"));
    m_height->setObjectName(QStringLiteral("customHeight"));
    for (QLineEdit* edit : {m_width, m_height}) {
        edit->setMaxLength(3);
        edit->setMaximumWidth(56);
    }
    custom->addWidget(new QLabel(tr("Width:"), sizeBox));
    custom->addWidget(m_width);
    custom->addWidget(new QLabel(tr("Height:"), sizeBox));
    custom->addWidget(m_height);
    custom->addStretch();
    sizeGrid->addLayout(custom, 5, 0, 1, 2);
    m_stretch = addFlag(QT_TR_NOOP("Stretch to fit"), "stretch", &WizardIconOptions::stretch);
    m_stretch->setParent(sizeBox);
    sizeGrid->addWidget(m_stretch, 6, 0, 1, 2);
    layout->addWidget(sizeBox, 0, 0);

    auto* colourBox = new QGroupBox(tr("Colors"), this);
    auto* colourColumn = new QVBoxLayout(colourBox);
    m_colours = radioGroup(colourBox, kColourTexts, 5, "colour");
    for (int i = 0; i < 5; ++i) colourColumn->addWidget(m_colours->button(i));
    colourColumn->addStretch();
    layout->addWidget(colourBox, 0, 1);

    auto* transparencyBox = new QGroupBox(tr("Transparency"), this);
    auto* t = new QGridLayout(transparencyBox);
    auto* change =
        addFlag(QT_TR_NOOP("Change specify color to Transparent"), "changeColour", &WizardIconOptions::changeColour);
    m_well = new ColourWell(transparencyBox);
    m_well->setObjectName(QStringLiteral("transparentWell"));
    auto* changeRow = new QHBoxLayout;
    changeRow->addWidget(change);
    changeRow->addWidget(m_well);
    changeRow->addStretch();
    t->addLayout(changeRow, 0, 0, 1, 4);
    QCheckBox* keep = addFlag(QT_TR_NOOP("As is"), "keepTransparency", &WizardIconOptions::keepTransparency);
    // The size's "As is" in other words: the catalogue tells the two apart.
    keep->setText(tr("As is", "the picture's own transparent colour"));
    t->addWidget(keep, 1, 0, 1, 4);
    t->addWidget(new QLabel(tr("Fill to Transparent"), transparencyBox), 2, 0, 1, 4);
    t->addWidget(addFlag(QT_TR_NOOP("Left top"), "leftTop", &WizardIconOptions::leftTop), 3, 0);
    t->addWidget(addFlag(QT_TR_NOOP("Left bottom"), "leftBottom", &WizardIconOptions::leftBottom), 3, 1);
    t->addWidget(addFlag(QT_TR_NOOP("Right top"), "rightTop", &WizardIconOptions::rightTop), 3, 2);
    t->addWidget(addFlag(QT_TR_NOOP("Right bottom"), "rightBottom", &WizardIconOptions::rightBottom), 3, 3);
    layout->addWidget(transparencyBox, 1, 0, 1, 2);
    layout->setRowStretch(2, 1);

    connect(m_sizes, &QButtonGroup::idClicked, this, [this](int id) {
        m_flow.options().icon.sizeIndex = id;
        emit changed();
    });
    connect(m_colours, &QButtonGroup::idClicked, this, [this](int id) {
        m_flow.options().icon.colourIndex = id;
        emit changed();
    });
    connect(m_width, &QLineEdit::textEdited, this,
            [this](const QString& s) { m_flow.setCustomWidthText(s.toStdString()); });
    connect(m_height, &QLineEdit::textEdited, this,
            [this](const QString& s) { m_flow.setCustomHeightText(s.toStdString()); });
    connect(m_well, &QAbstractButton::clicked, this, [this] {
        if (!m_flow.transparentColourEnabled()) return;
        if (auto c = m_choosers.colour(window(), m_flow.options().icon.transparentColour)) {
            m_flow.options().icon.transparentColour = *c;
            emit changed();
        }
    });
}

void IconOptionsPage::showState() {
    const WizardIconOptions& o = m_flow.options().icon;
    const int size = o.sizeIndex >= 0 && o.sizeIndex <= 8 ? o.sizeIndex : WizardIconOptions::kAsIsSizeIndex;
    m_sizes->button(size)->setChecked(true);
    const int colour = o.colourIndex >= 0 && o.colourIndex < 5 ? o.colourIndex : 1;
    m_colours->button(colour)->setChecked(true);
    for (auto& [box, field] : m_flags) box->setChecked(o.*field != 0);
    if (m_width->text().toStdString() != m_flow.customWidthText())
        m_width->setText(QString::fromStdString(m_flow.customWidthText()));
    if (m_height->text().toStdString() != m_flow.customHeightText())
        m_height->setText(QString::fromStdString(m_flow.customHeightText()));
    m_width->setEnabled(m_flow.customSizeEnabled());
    m_height->setEnabled(m_flow.customSizeEnabled());
    m_stretch->setEnabled(m_flow.stretchEnabled());
    m_well->setEnabled(m_flow.transparentColourEnabled());
    m_well->setColour(o.transparentColour);
}

// --- Image options ---------------------------------------------------------------------------------

QCheckBox* ImageOptionsPage::addFlag(const char* text, const char* name, int32_t WizardImageOptions::*field) {
    auto* box = new QCheckBox(tr(text), this);
    box->setObjectName(QString::fromLatin1(name));
    m_flags.emplace_back(box, field);
    connect(box, &QAbstractButton::clicked, this, [this, field](bool on) {
        m_flow.options().image.*field = on ? 1 : 0;
        emit changed();
    });
    return box;
}

ImageOptionsPage::ImageOptionsPage(WizardFlow& flow, const WizardChoosers& choosers, QWidget* parent)
    : WizardPageWidget(flow, choosers, parent) {
    auto* layout = new QVBoxLayout(this);
    auto* formatBox = new QGroupBox(tr("Formats"), this);
    auto* formats = new QGridLayout(formatBox);
    struct Format {
        const char* text;
        int32_t WizardImageOptions::*field;
    };
    // The format names are the files' own: not for the catalogue.
    const Format list[] = {{"BMP", &WizardImageOptions::bmp}, {"GIF", &WizardImageOptions::gif},
                           {"JPG", &WizardImageOptions::jpg}, {"PCX", &WizardImageOptions::pcx},
                           {"PNG", &WizardImageOptions::png}, {"TGA", &WizardImageOptions::tga},
                           {"TIF", &WizardImageOptions::tif}};
    int i = 0;
    for (const Format& f : list) {
        QCheckBox* box = addFlag(f.text, f.text, f.field);
        box->setParent(formatBox);
        formats->addWidget(box, i / 4, i % 4);
        ++i;
    }
    layout->addWidget(formatBox);
    layout->addWidget(
        addFlag(QT_TR_NOOP("Output every image in an icon."), "everyImage", &WizardImageOptions::everyImage));
    layout->addWidget(
        addFlag(QT_TR_NOOP("Keep transparency in PNG, TIF and TGA"), "keepAlpha", &WizardImageOptions::keepAlpha));
    auto* backgroundRow = new QHBoxLayout;
    backgroundRow->addWidget(addFlag(QT_TR_NOOP("Backgroud color (default color : white)"), "useBackground",
                                     &WizardImageOptions::useBackground));
    m_well = new ColourWell(this);
    m_well->setObjectName(QStringLiteral("backgroundWell"));
    backgroundRow->addWidget(m_well);
    backgroundRow->addStretch();
    layout->addLayout(backgroundRow);
    layout->addStretch();
    connect(m_well, &QAbstractButton::clicked, this, [this] {
        if (!m_flow.backgroundColourEnabled()) return;
        if (auto c = m_choosers.colour(window(), m_flow.options().image.background)) {
            m_flow.options().image.background = *c;
            emit changed();
        }
    });
}

void ImageOptionsPage::showState() {
    const WizardImageOptions& o = m_flow.options().image;
    for (auto& [box, field] : m_flags) box->setChecked(o.*field != 0);
    m_well->setEnabled(m_flow.backgroundColourEnabled());
    m_well->setColour(o.background);
}

}  // namespace gs::app
