#include "app/shell_preview_window.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/bitmap_image.h"
#include "base/user_text.h"

namespace gs::app {

namespace {

constexpr ColorRef kLight = RGB(243, 243, 243);
constexpr ColorRef kDark = RGB(32, 32, 32);

QString cellCaption(const ShellPick& pick) {
    if (pick.image == 0) return QObject::tr("%1: no image").arg(pick.requested);
    QString text = QObject::tr("%1: image %2").arg(pick.requested).arg(pick.image);
    if (pick.scaling != Scaling::Exact)
        text += QObject::tr(" (%1 x %2 %3)")
                    .arg(pick.width)
                    .arg(pick.height)
                    .arg(pick.scaling == Scaling::Up ? QObject::tr("enlarged") : QObject::tr("reduced"));
    return text;
}

// Light and dark side by side, at one picture pixel per device pixel.
QPixmap cellPicture(const IconDoctorReport& report, const ShellPick& pick, qreal ratio) {
    auto light = shellPreviewPicture(report, pick, kLight);
    auto dark = shellPreviewPicture(report, pick, kDark);
    const int side = int(pick.requested), gap = 6;
    QImage out(2 * side + 3 * gap, side + 2 * gap, QImage::Format_RGB32);
    out.fill(QColor(128, 128, 128));
    QPainter painter(&out);
    painter.fillRect(0, 0, side + gap + gap / 2, out.height(), QColor(243, 243, 243));
    painter.fillRect(side + gap + gap / 2, 0, out.width(), out.height(), QColor(32, 32, 32));
    if (light) painter.drawImage(gap, gap, toQImage(*light));
    if (dark) painter.drawImage(side + 2 * gap, gap, toQImage(*dark));
    painter.end();
    QPixmap pixmap = QPixmap::fromImage(out);
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

}  // namespace

ShellPreviewWindow::ShellPreviewWindow(const IconDoctorReport& report, QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("Shell Preview - %1").arg(QString::fromStdString(report.path)));
    auto* layout = new QVBoxLayout(this);
    auto* scroll = new QScrollArea(this);
    auto* sheet = new QWidget(scroll);
    auto* grid = new QGridLayout(sheet);
    const qreal ratio = devicePixelRatioF();
    for (size_t s = 0; s < kShellScales.size(); ++s)
        grid->addWidget(new QLabel(tr("%1 %").arg(kShellScales[s]), sheet), 0, int(s) + 1, Qt::AlignCenter);
    int row = 1;
    for (const ShellRow& shellRow : report.shell) {
        grid->addWidget(new QLabel(QString::fromStdString(userText(shellRow.place.name)), sheet), row, 0);
        for (size_t s = 0; s < shellRow.picks.size(); ++s) {
            auto* cell = new QWidget(sheet);
            auto* cellLayout = new QVBoxLayout(cell);
            auto* picture = new QLabel(cell);
            picture->setObjectName(QString("shell-%1-%2").arg(row - 1).arg(s));
            picture->setPixmap(cellPicture(report, shellRow.picks[s], ratio));
            cellLayout->addWidget(picture, 0, Qt::AlignCenter);
            cellLayout->addWidget(new QLabel(cellCaption(shellRow.picks[s]), cell), 0, Qt::AlignCenter);
            grid->addWidget(cell, row, int(s) + 1, Qt::AlignCenter);
        }
        ++row;
    }
    scroll->setWidget(sheet);
    scroll->setWidgetResizable(true);
    layout->addWidget(scroll);
    resize(1100, 760);
}

}  // namespace gs::app
