#include "app/icon_list_panel.h"

#include <QEvent>
#include <QPainter>
#include <QtMath>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "app/bitmap_image.h"
#include "app/panel_colours.h"
#include "document/panel_pictures.h"

namespace gs::app {

namespace {

enum Role { kThumbnail = Qt::UserRole, kSelectedThumbnail };

// A row's box edges, the gap before the thumbnail, the one between it and the text and room after.
constexpr int kRowMargins = 1 + 6 + 8 + 8 + 1;

// Each row: a rounded box in the panel colour (another shade when selected), the thumbnail at
// 1:1 on it, then the text.
class RowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const bool selected = option.state & QStyle::State_Selected;
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        const QRect box = option.rect.adjusted(1, 1, -1, -1);
        p->setPen(QColor(170, 160, 170));
        p->setBrush(qColour(selected ? gs::kSelectedRowColour : gs::kPanelColour));
        p->drawRoundedRect(box, 5, 5);
        p->setRenderHint(QPainter::Antialiasing, false);
        // The thumbnail at 1:1 in device pixels, so it stays sharp on a high-DPI screen.
        const QImage thumb = index.data(selected ? kSelectedThumbnail : kThumbnail).value<QImage>();
        const QSizeF size = logicalSizeOf(thumb, p->device()->devicePixelRatio());
        const QPointF at(box.left() + 6, box.top() + (box.height() - size.height()) / 2);
        drawAtDevicePixels(*p, at, thumb);
        p->setPen(option.palette.color(QPalette::Text));
        const int textLeft = qCeil(at.x() + size.width()) + 8;
        const QRect text(textLeft, box.top(), box.right() - textLeft, box.height());
        p->drawText(text, Qt::AlignVCenter | Qt::AlignLeft, index.data(Qt::DisplayRole).toString());
        p->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override {
        return index.data(Qt::SizeHintRole).toSize();
    }
};

}  // namespace

EditedImagePreview::EditedImagePreview(AppCore& core, QWidget* parent) : QWidget(parent), m_core(core) {
    setObjectName(QStringLiteral("editedImagePreview"));
    setMinimumSize(140, 136);
    // It paints every pixel itself: nothing behind it is painted first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void EditedImagePreview::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), qColour(gs::kPanelColour));
    const Bitmap* image = m_core.view().image();
    const Bitmap* mask = m_core.view().mask();
    // Composed over the whole widget in device pixels, so the image is centred at 1:1.
    const qreal ratio = devicePixelRatio();
    const Size area{int(width() * ratio), int(height() * ratio)};
    if (image)
        if (BitmapPtr shown = composeCentred(*image, mask, area, gs::kPanelColour))
            drawAtDevicePixels(p, QPointF(0, 0), toQImage(*shown));
    // A sunken rounded frame.
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(170, 160, 170), 2));
    p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -2, -2), 5, 5);
    p.setPen(QPen(QColor(250, 250, 250), 2));
    p.drawRoundedRect(QRectF(rect()).adjusted(2, 2, -1, -1), 5, 5);
}

IconListPanel::IconListPanel(AppCore& core, QWidget* parent)
    : QWidget(parent), m_core(core), m_list(new QListWidget(this)), m_preview(new EditedImagePreview(core, this)) {
    setObjectName(QStringLiteral("iconListPanel"));
    m_list->setObjectName(QStringLiteral("iconList"));
    m_list->setItemDelegate(new RowDelegate(m_list));
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_preview);
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!m_rebuilding && row >= 0) emit rowChosen(row);
    });
}

void IconListPanel::rebuild(int select) {
    m_rebuilding = true;
    m_list->clear();
    m_rowsRatio = m_list->devicePixelRatio();
    const IconFileEntry* e = m_core.document().currentEntry();
    if (e && e->icon) {
        for (const IconListRow& row : iconListRows(*e->icon)) {
            auto* item = new QListWidgetItem(QString::fromStdString(row.text));
            if (BitmapPtr thumb = iconListThumbnail(row, false)) item->setData(kThumbnail, toQImage(*thumb));
            if (BitmapPtr thumb = iconListThumbnail(row, true)) item->setData(kSelectedThumbnail, toQImage(*thumb));
            // The row fits the thumbnail's logical size on this screen and its text; rows no wider
            // than the list span it, so usual sizes need no sideways scrolling.
            const qreal ratio = m_rowsRatio;
            const int textWidth = m_list->fontMetrics().horizontalAdvance(item->text());
            item->setSizeHint(QSize(kRowMargins + qCeil(row.width / ratio) + textWidth,
                                    qCeil(row.height / ratio) + row.rowHeight() - row.height));
            m_list->addItem(item);
        }
        if (select >= 0 && select < m_list->count()) m_list->setCurrentRow(select);
    }
    m_rebuilding = false;
    m_preview->update();
}

bool IconListPanel::event(QEvent* event) {
    // Moved to a screen of another scale: the rows fit their thumbnails' new logical size.
    if (event->type() == QEvent::ScreenChangeInternal && m_list->count() > 0 &&
        m_list->devicePixelRatio() != m_rowsRatio)
        rebuild(m_list->currentRow());
    return QWidget::event(event);
}

void IconListPanel::refreshRow(int index) {
    const IconFileEntry* e = m_core.document().currentEntry();
    if (!e || !e->icon) return;
    for (int i = 0; i < m_list->count() && i < e->imageCount(); ++i) {
        if (index != -1 && i != index) continue;
        const IconImage& image = e->icon->images[size_t(i)];
        m_list->item(i)->setText(QString::fromStdString(
            iconListRowText(int(image.width), int(image.height), int(image.bitsPerPixel))));
    }
    m_list->viewport()->update();
}

}  // namespace gs::app
