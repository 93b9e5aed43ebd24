// "Check icon..." and "Shell preview" on the real widgets: the findings, the repair and the
// pictures of each place.
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "app/icon_check_dialog.h"
#include "app/main_window.h"
#include "app/shell_preview_window.h"
#include "app/window_fixture.h"
#include "icon/crafted_icons.h"
#include "support/test_support.h"

using namespace gs;
using namespace gs::app;
using namespace gs::app::test_window;

namespace {

std::string craftedFile(const test::TempDir& dir, const std::string& code) {
    for (const auto& c : test::craftedCases())
        if (c.code == code) {
            test::writeFile(dir.file(code + ".ico"), c.make());
            return dir.file(code + ".ico");
        }
    return {};
}

}  // namespace

class IconDoctorWindowTest : public QObject {
    Q_OBJECT
private slots:
    void checkShowsTheFindingsAndRepairs();
    void shellPreviewDrawsEachPlaceOnLightAndDark();
};

void IconDoctorWindowTest::checkShowsTheFindingsAndRepairs() {
    Fixture f;
    f.window->updateActions();
    QVERIFY(!f.window->action(Command::CheckIcon)->isEnabled());
    const std::string bad = craftedFile(f.dir, "masked-not-black");
    f.prompts.openNames.push_back(bad);
    f.run(Command::OpenIcon);
    f.window->updateActions();
    QVERIFY(f.window->action(Command::CheckIcon)->isEnabled());
    QCOMPARE(f.window->action(Command::CheckIcon)->text().remove(u'&'), QString("Check icon..."));

    QString severity, finding;
    int rows = 0;
    onNextDialog<IconCheckDialog>([&](IconCheckDialog* dialog) {
        rows = dialog->findings()->topLevelItemCount();
        severity = dialog->findings()->topLevelItem(0)->text(0);
        finding = dialog->findings()->topLevelItem(0)->text(1);
        dialog->repairButton()->click();
    });
    const std::string mended = f.dir.file("mended.ico");
    f.prompts.saveNames.push_back(mended);
    f.run(Command::CheckIcon);
    QCOMPARE(severity, QString("error"));
    QVERIFY2(finding.contains("transparent pixels are not black"), qPrintable(finding));
    QVERIFY(rows > 5);  // the notes follow: sizes and costs
    QVERIFY(checkIcon(scanIcoData(test::readFile(mended))).clean());
    QCOMPARE(f.core->document().path(), mended);

    // Closed without a repair: nothing more is asked.
    onNextDialog<IconCheckDialog>([](IconCheckDialog* dialog) { dialog->reject(); });
    const size_t asked = f.prompts.dialogs.size();
    f.run(Command::CheckIcon);
    QCOMPARE(f.prompts.dialogs.size(), asked);
}

void IconDoctorWindowTest::shellPreviewDrawsEachPlaceOnLightAndDark() {
    Fixture f;
    f.prompts.openNames.push_back(craftedFile(f.dir, "missing-sizes"));
    f.run(Command::OpenIcon);
    f.run(Command::ShellPreview);
    auto* preview = f.window->findChild<ShellPreviewWindow*>();
    QVERIFY(preview);
    QVERIFY(preview->isVisible());
    // The taskbar at 100 %: 24 x 24 on light and on dark, side by side.
    auto* cell = preview->findChild<QLabel*>("shell-4-0");
    QVERIFY(cell);
    const QImage picture = cell->pixmap().toImage();
    const qreal ratio = cell->pixmap().devicePixelRatio();
    QCOMPARE(picture.size(), QSize(2 * 24 + 18, 24 + 12));
    QCOMPARE(ratio, preview->devicePixelRatioF());
    const QRgb lightCorner = picture.pixel(6, 6), darkCorner = picture.pixel(24 + 12, 6);
    QVERIFY(qGray(lightCorner) > 200);
    QVERIFY(qGray(darkCorner) < 60);
    QCOMPARE(picture.pixel(6 + 12, 6 + 12), picture.pixel(24 + 12 + 12, 6 + 12));
    preview->close();
}

QTEST_MAIN(IconDoctorWindowTest)
#include "icon_doctor_window_test.moc"
