#include "app/make_panel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "app/bitmap_image.h"
#include "app/panel_colours.h"
#include "base/user_text.h"
#include "icon/make_formats.h"

namespace gs::app {

namespace {

// The preview shows the image 1:1 on the screen's pixels: its size and points are device pixels.
Size sizeOf(const QWidget* w) {
    const qreal r = w->devicePixelRatio();
    return {int(w->width() * r), int(w->height() * r)};
}

// Where each format's box stands: the sizes of 16 to 48 in columns of XP, 256 and 16 colours, then
// the larger true-colour sizes.
struct BoxPlace {
    int row, column;
};

BoxPlace placeOf(const MakeFormat& f) {
    static const int sizes[] = {16, 24, 32, 48};
    for (int c = 0; c < 4; ++c) {
        if (f.width != sizes[c]) continue;
        return {f.bits == 32 ? 0 : f.bits == 8 ? 1 : 2, c};
    }
    switch (f.width) {
    case 64: return {0, 4};
    case 72: return {1, 4};
    case 96: return {2, 4};
    case 128: return {0, 5};
    default: return {1, 5};
    }
}

}  // namespace

MakePreviewWidget::MakePreviewWidget(CMakePreview& preview, QWidget* parent) : QWidget(parent), m_preview(preview) {
    setObjectName(QStringLiteral("makePreview"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void MakePreviewWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), qColour(gs::kPanelColour));
    if (BitmapPtr shown = m_preview.render(sizeOf(this))) drawAtDevicePixels(p, QPointF(0, 0), toQImage(*shown));
    p.setPen(QColor(170, 160, 170));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void MakePreviewWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPointF at = event->position() * devicePixelRatio();
    if (m_preview.click({int(at.x()), int(at.y())}, sizeOf(this))) unsetCursor();
}

MakePanel::MakePanel(AppCore& core, const QList<QAction*>& sizeMenu, const QList<QAction*>& editMenu, QWidget* parent)
    : QWidget(parent),
      m_core(core),
      m_make(new QPushButton(tr("&Make!"), this)),
      m_size(new QPushButton(tr("Si&ze"), this)),
      m_edit(new QPushButton(tr("Edit"), this)),
      m_resample(new QComboBox(this)),
      m_position(new QLabel(QStringLiteral("X,Y\nCX,CY"), this)),
      m_previewWidget(new MakePreviewWidget(core.makePanel().preview(), this)) {
    setObjectName(QStringLiteral("makePanel"));
    MakePanelState& state = m_core.makePanel();

    auto* boxes = new QGridLayout;
    boxes->setHorizontalSpacing(6);
    const auto& formats = allMakeFormats();
    for (int i = 0; i < int(formats.size()); ++i) {
        auto* box = new QCheckBox(QString::fromStdString(userText(formats[size_t(i)].text)), this);
        box->setChecked(state.formatChecked(i));
        connect(box, &QCheckBox::toggled, this, [this, i](bool on) { m_core.makePanel().setFormatChecked(i, on); });
        const BoxPlace place = placeOf(formats[size_t(i)]);
        boxes->addWidget(box, place.row, place.column);
        m_boxes.append(box);
    }

    for (const ResampleItem& item : resampleItems()) m_resample->addItem(QString::fromStdString(userText(item.text)));
    m_resample->setObjectName(QStringLiteral("resample"));
    m_resample->setToolTip(tr("How the framed piece is scaled to each size"));
    for (int i = 0; i < int(resampleItems().size()); ++i)
        if (resampleItems()[size_t(i)].resample == state.resample()) m_resample->setCurrentIndex(i);
    connect(m_resample, &QComboBox::activated, this,
            [this](int i) { m_core.makePanel().setResample(resampleItems()[size_t(i)].resample); });

    auto* sizes = new QMenu(this);
    sizes->addActions(sizeMenu);
    m_size->setMenu(sizes);
    auto* edits = new QMenu(this);
    edits->addActions(editMenu);
    m_edit->setMenu(edits);
    m_position->setObjectName(QStringLiteral("framePosition"));
    m_position->setMinimumWidth(110);
    m_make->setObjectName(QStringLiteral("makeButton"));
    m_make->setDefault(true);
    QFont bold = m_make->font();
    bold.setBold(true);
    m_make->setFont(bold);
    m_make->setMinimumHeight(36);
    connect(m_make, &QPushButton::clicked, this, [this] {
        if (m_core.runCommand(Command::MakeIcon)) emit made();
    });

    auto* side = new QGridLayout;
    side->addWidget(m_position, 0, 0, 1, 2);
    side->addWidget(m_resample, 1, 0, 1, 2);
    side->addWidget(m_size, 2, 0);
    side->addWidget(m_edit, 2, 1);
    side->addWidget(m_make, 3, 0, 1, 2);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 4, 6, 4);
    row->addWidget(m_previewWidget, 1);
    row->addSpacing(8);
    row->addLayout(boxes);
    row->addSpacing(8);
    row->addLayout(side);

    state.preview().setChangedCallback([this] { m_previewWidget->update(); });
    m_core.pictureCanvas().SetPositionLabel(this);
}

const Bitmap* MakePanel::previewColour() const { return m_core.makePanel().preview().colour(); }

QSize MakePanel::previewSize() const {
    const CMakePreview& p = m_core.makePanel().preview();
    return {p.width(), p.height()};
}

QRect MakePanel::previewImageRect() const {
    const Rect r = m_core.makePanel().preview().imageRect(sizeOf(m_previewWidget));
    const qreal ratio = m_previewWidget->devicePixelRatio();
    return QRectF(r.left / ratio, r.top / ratio, r.width() / ratio, r.height() / ratio).toAlignedRect();
}

void MakePanel::setPreviewPicture(BitmapPtr colour) { m_core.makePanel().preview().receiveFrame(std::move(colour), true); }

void MakePanel::setText(const std::string& text) { m_position->setText(QString::fromStdString(text)); }

}  // namespace gs::app
