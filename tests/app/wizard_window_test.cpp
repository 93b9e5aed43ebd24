// The batch wizard on the real widgets: its pages driven by clicks, its runs compared byte for byte
// with the command line's, the window alive while it works, and a run stopped half-way.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <filesystem>
#include <map>
#include <regex>

#include "app/start_dialog.h"
#include "app/start_flow.h"
#include "app/window_fixture.h"
#include "app/wizard_dialog.h"
#include "app/wizard_picture.h"
#include "support/test_support.h"

using namespace gs;
using namespace gs::app;
using namespace gs::app::test_window;

namespace {

namespace fs = std::filesystem;

// Pictures that differ from one another, with a white border for the corner fill.
std::vector<std::string> writePictures(const test::TempDir& dir, const std::string& folder, int count, int side) {
    // The folder is created first so the writes below have somewhere to go.
    fs::create_directories(dir.file(folder));
    std::vector<std::string> paths;
    for (int i = 0; i < count; ++i) {
        // Widths step by 3 over a cycle of 7 and heights by 2 over a cycle of 5, so with side 36
        // picture 8 is 39 by 30; sizes repeat only every 35 pictures, and the index in the pixel
        // colour keeps even those apart.
        const int w = side + i % 7 * 3, h = side - i % 5 * 2;
        BitmapPtr b = Bitmap::create(w, h, 24);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // A three-pixel frame is pure white.
                const bool border = x < 3 || y < 3 || x >= w - 3 || y >= h - 3;
                // Inner pixels always carry 0x40 in the top byte, so none of them can equal the
                // white of the frame.
                b->setRawPixel(
                    x, y, border ? 0xFFFFFFu : uint32_t((x * 7 + i) & 0xFF) | uint32_t(y * 5 & 0xFF) << 8 | 0x400000u);
            }
        // Names run pic0.bmp, pic1.bmp and so on, in the order of the returned paths.
        paths.push_back(dir.file(folder + "/pic" + std::to_string(i) + ".bmp"));
        test::writeBmp(paths.back(), *b);
    }
    return paths;
}

// Keyed by bare file name in a sorted map, so two folders compare as equal only when the same
// names hold the same bytes; subfolders are not entered.
std::map<std::string, std::vector<uint8_t>> filesIn(const std::string& folder) {
    std::map<std::string, std::vector<uint8_t>> files;
    for (const auto& e : fs::directory_iterator(folder)) files[e.path().filename().string()] = test::readFile(e.path());
    return files;
}

// The outcome of one command-line run, kept for comparison with what the wizard shows.
struct CliRun {
    int exitCode = -1;
    QString summary;  // "Source files: N, processed: P, saved: S"
    QString errors;
};

// The program gets its own options folder, so what the wizard remembers cannot leak into the
// command line's run.
CliRun runCli(const std::string& optionsDir, const QStringList& args) {
    QProcess p;
    p.start(QString::fromStdString(test::glyphsmithPath()),
            QStringList{"--options-dir", QString::fromStdString(optionsDir)} + args);
    // Waits up to two minutes; a run still going then is read as it stands.
    p.waitForFinished(120000);
    CliRun r;
    r.exitCode = p.exitCode();
    r.errors = QString::fromUtf8(p.readAllStandardError());
    // The summary is picked out of standard error, which also carries the per-file messages.
    for (const QString& line : r.errors.split('\n'))
        if (line.startsWith("Source files:")) r.summary = line;
    return r;
}

// Puts the three counter labels into the command line's summary wording, so the two can be
// compared as strings.
QString shownCounters(WizardDialog& d) {
    auto value = [&](const char* name) { return d.findChild<QLabel*>(name)->text(); };
    return QString("Source files: %1, processed: %2, saved: %3")
        .arg(value("sourceFiles"), value("processedFiles"), value("savedFiles"));
}

// Finds the button by object name and refuses to click one that is hidden or disabled, as a user
// could not.
void click(WizardDialog& d, const char* name) {
    auto* b = d.findChild<QAbstractButton*>(name);
    QVERIFY2(b, name);
    QVERIFY2(b->isVisible() && b->isEnabled(), name);
    // A check box or radio button takes clicks on its mark and text only, not across its cell.
    const bool marked = qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b);
    // A null point makes QTest click the centre; check boxes and radio buttons are clicked six
    // pixels in from the left, at half height, where their mark is.
    QTest::mouseClick(b, Qt::LeftButton, {}, marked ? QPoint(6, b->height() / 2) : QPoint());
}

QStringList qPaths(const std::vector<std::string>& paths) {
    QStringList list;
    for (const auto& p : paths) list << QString::fromStdString(p);
    return list;
}

}  // namespace

class WizardWindowTest : public QObject {
    Q_OBJECT
private slots:
    void runsAsTheCommandLineDoesInBothModes();
    void theWindowLivesDuringARunAndClosingStopsItWithCompleteFiles();
    void theToolbarAndTheStartDialogOpenIt();
};

// Drives both wizard modes by clicks and checks each run's counters and files against the command
// line given the same options.
void WizardWindowTest::runsAsTheCommandLineDoesInBothModes() {
    test::TempDir dir;
    std::vector<std::string> inputs = writePictures(dir, "in", 40, 36);
    // Seven bytes of text under a .png name, so this input cannot be read as a picture.
    test::writeFile(dir.file("in/broken.png"), {'n', 'o', 't', ' ', 'p', 'n', 'g'});
    // Placed fourth in the list, so its error comes in the middle of the run rather than at either
    // end.
    inputs.insert(inputs.begin() + 3, dir.file("in/broken.png"));
    const std::string out = dir.file("icons"), pictures = dir.file("pictures");

    // The chooser returns every input plus extra.bmp, which is never written; it is deleted from
    // the list below.
    QStringList nextFiles = qPaths(inputs) << QString::fromStdString(dir.file("in/extra.bmp"));
    QString nextFolder = QString::fromStdString(out);
    std::vector<std::string> filters;
    WizardChoosers choosers;
    // Each call records the filter it was given, so the filter used in each mode can be checked.
    choosers.files = [&](QWidget*, const std::string& filter) {
        filters.push_back(filter);
        return nextFiles;
    };
    choosers.folder = [&](QWidget*, const QString&) { return nextFolder; };
    // Always answers RGB(200, 30, 40); 200, 30 and 40 are C8, 1E and 28 in hex, the C81E28 given
    // to the command line below.
    choosers.colour = [](QWidget*, ColorRef) { return std::optional<ColorRef>(RGB(200, 30, 40)); };
    QStringList opened;
    choosers.openFolder = [&](const QString& path) { opened << path; };
    WizardDialog d(dir.file("options"), RGB(255, 255, 255), choosers);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));

    // The wizard picture runs down the left side, beside the page and above the buttons.
    {
        auto* picture = d.findChild<WizardPicture*>();
        QVERIFY(picture && picture->isVisible());
        const QRect band = picture->geometry();
        const QWidget* cancel = d.findChild<QPushButton*>("cancel");
        // The band's right edge, in dialog coordinates, lies left of where the mode page starts.
        QVERIFY(band.right() < d.page(WizardPage::Mode)->mapTo(&d, QPoint(0, 0)).x());
        QVERIFY(band.bottom() < cancel->geometry().top());
        QVERIFY(band.height() > d.height() / 2);
    }

    // Mode, then the input list: every chosen file appended, the focused one deleted.
    QCOMPARE(d.windowTitle(), QString("Glyphsmith"));
    // The back button is hidden on the first page.
    QVERIFY(!d.findChild<QPushButton*>("back")->isVisible());
    click(d, "toIcon");
    click(d, "next");
    QCOMPARE(d.windowTitle(), QString("Input files"));
    // Next stays disabled while the input list is empty.
    QVERIFY(!d.findChild<QPushButton*>("next")->isEnabled());
    click(d, "addFiles");
    auto* list = d.findChild<QListWidget*>("inputList");
    // 41 pictures, the broken one included, plus extra.bmp make 42 rows.
    QCOMPARE(list->count(), int(inputs.size()) + 1);
    QCOMPARE(filters.back(), std::string(kWizardPictureInputFilter));
    // Deleting extra.bmp leaves exactly the inputs, in the same order as the command line gets
    // them.
    list->setCurrentRow(list->count() - 1);
    click(d, "deleteFile");
    QCOMPARE(list->count(), int(inputs.size()));
    click(d, "next");

    // Icon options: a custom size out of range is refused and the page stays.
    QCOMPARE(d.windowTitle(), QString("Destination Icon Option"));
    auto* width = d.findChild<QLineEdit*>("customWidth");
    // The custom width field is disabled until size8 is chosen.
    QVERIFY(!width->isEnabled());
    click(d, "size9");
    // Choosing size9 disables stretch.
    QVERIFY(!d.findChild<QAbstractButton*>("stretch")->isEnabled());
    click(d, "size8");
    QVERIFY(width->isEnabled());
    width->selectAll();
    // A width of 0 is outside the accepted range.
    QTest::keyClicks(width, "0");
    QString refusal;
    // The handler is registered before the click, because the refusal box opens from within that
    // click.
    onNextDialog<QMessageBox>([&](QMessageBox* box) {
        refusal = box->text();
        box->accept();
    });
    click(d, "next");
    QCOMPARE(refusal, QString(kWizardSideRangeMessage));
    // After the refusal the flow is still on the icon options page.
    QCOMPARE(d.flow().page(), WizardPage::IconOptions);
    width->selectAll();
    // 40 by 30 matches --size 40x30 below.
    QTest::keyClicks(width, "40");
    auto* height = d.findChild<QLineEdit*>("customHeight");
    height->selectAll();
    QTest::keyClicks(height, "30");
    click(d, "colour0");
    click(d, "stretch");
    // The transparent colour well is disabled until changeColour is clicked.
    QVERIFY(!d.findChild<QAbstractButton*>("transparentWell")->isEnabled());
    click(d, "changeColour");
    // The chooser gives this well C81E28, the command line's --transparent value.
    click(d, "transparentWell");
    // leftTop corresponds to --corner lt below.
    click(d, "leftTop");
    click(d, "next");

    // Output folder from the chooser, then the finish page runs by itself.
    QCOMPARE(d.windowTitle(), QString("Output Path"));
    // Browse fills the output path from the folder chooser.
    click(d, "browse");
    QCOMPARE(d.findChild<QLineEdit*>("outputPath")->text(), QString::fromStdString(out));
    QString runMessage;
    // The finish page starts the run on its own, and the broken picture's error box opens during
    // it, so this handler must already be waiting.
    onNextDialog<QMessageBox>([&](QMessageBox* box) {
        runMessage = box->text();
        box->accept();
    });
    // The spy is attached before the click so a run that ends quickly is not missed.
    QSignalSpy ended(&d, &WizardDialog::runEnded);
    click(d, "next");
    QCOMPARE(d.windowTitle(), QString("Finish"));
    QVERIFY(ended.wait(120000));
    QCOMPARE(runMessage, QString::fromStdString("File format error " + dir.file("in/broken.png") + "!"));
    QCOMPARE(d.findChild<QLabel*>("status")->text(), QString("...has been finished!"));
    // The broken picture counts for the bar: a finished run fills it.
    auto* bar = d.findChild<QProgressBar*>();
    QVERIFY(bar);
    // Although one of the 41 files fails, it still advances the bar, so a finished run leaves it
    // at its maximum.
    QCOMPARE(bar->value(), bar->maximum());

    // The same files and choices, given to the command line with its own options folder and output
    // folder.
    const CliRun icons =
        runCli(dir.file("cli-options"), QStringList{"to-icons"} + qPaths(inputs)
                                            << "-d" << QString::fromStdString(dir.file("cli-icons")) << "--size"
                                            << "40x30"
                                            << "--depth"
                                            << "32"
                                            << "--stretch"
                                            << "--transparent"
                                            << "C81E28"
                                            << "--no-keep-transparency"
                                            << "--corner"
                                            << "lt");
    // Exit code 1 comes from the one unreadable input.
    QVERIFY2(icons.exitCode == 1, qPrintable(icons.errors));  // the broken picture
    QCOMPARE(shownCounters(d), icons.summary);
    // 41 sources, the broken one not processed, and 40 icons saved.
    QCOMPARE(shownCounters(d), QString("Source files: 41, processed: 40, saved: 40"));
    const auto made = filesIn(out);
    QCOMPARE(made.size(), size_t(40));
    {
        const auto cliMade = filesIn(dir.file("cli-icons"));
        // Each icon the wizard wrote must exist under the same name in the command line's folder
        // with identical bytes.
        for (const auto& [name, bytes] : made) QVERIFY2(cliMade.count(name) && cliMade.at(name) == bytes, name.c_str());
        // Equal counts rule out extra files in the command line's folder.
        QCOMPARE(made.size(), cliMade.size());
    }
    click(d, "openFolder");
    // The open-folder chooser is called once, with the output folder.
    QCOMPARE(opened, QStringList{QString::fromStdString(out)});

    // "&Repeat": back to the mode page with every choice kept; the other mode starts an empty list.
    click(d, "repeat");
    QCOMPARE(d.flow().page(), WizardPage::Mode);
    // The mode chosen before is still checked.
    QVERIFY(d.findChild<QRadioButton*>("toIcon")->isChecked());
    click(d, "toImage");
    click(d, "next");
    // Switching mode leaves the input list empty.
    QCOMPARE(list->count(), 0);
    std::vector<std::string> iconPaths;
    // The icons just made, in file-name order, become the inputs for the image mode.
    for (const auto& [name, bytes] : made) iconPaths.push_back(out + "/" + name);
    nextFiles = qPaths(iconPaths);
    click(d, "addFiles");
    // Image mode asks the file chooser with the icon filter.
    QCOMPARE(filters.back(), std::string(kWizardIconInputFilter));
    click(d, "next");
    QCOMPARE(d.windowTitle(), QString("Destination Image Option"));
    // These five boxes correspond to --format bmp,gif,png, --every-image and --background below.
    for (const char* box : {"BMP", "GIF", "PNG", "everyImage", "useBackground"}) click(d, box);
    // The colour chooser gives the background C81E28, as --background below.
    click(d, "backgroundWell");
    click(d, "next");
    auto* path = d.findChild<QLineEdit*>("outputPath");
    // The output folder from the first run is kept.
    QCOMPARE(path->text(), QString::fromStdString(out));
    path->selectAll();
    QTest::keyClick(path, Qt::Key_Backspace);
    // Next is disabled while the path is empty.
    QVERIFY(!d.findChild<QPushButton*>("next")->isEnabled());
    QTest::keyClicks(path, QString::fromStdString(pictures));
    click(d, "next");
    QVERIFY(ended.wait(120000));
    const CliRun images =
        runCli(dir.file("cli-options"), QStringList{"to-images"} + qPaths(iconPaths)
                                            << "-d" << QString::fromStdString(dir.file("cli-pictures")) << "--format"
                                            << "bmp,gif,png"
                                            << "--every-image"
                                            << "--background"
                                            << "C81E28"
                                            << "--no-keep-alpha");
    // Every icon is readable, so the command line exits with 0.
    QCOMPARE(images.exitCode, 0);
    QCOMPARE(shownCounters(d), images.summary);
    // 40 icons written in three formats give 120 saved files.
    QCOMPARE(shownCounters(d), QString("Source files: 40, processed: 40, saved: 120"));
    // The wizard's folder and the command line's must hold the same names with the same bytes.
    QVERIFY(filesIn(pictures) == filesIn(dir.file("cli-pictures")));
    click(d, "finish");
    // Finish closes the wizard.
    QVERIFY(!d.isVisible());
}

// Checks that the window's event loop keeps running during a long run and that closing mid-run
// leaves only whole files.
void WizardWindowTest::theWindowLivesDuringARunAndClosingStopsItWithCompleteFiles() {
    test::TempDir dir;
    // 300 pictures of about 240 pixels make a run long enough to be stopped partway.
    const std::vector<std::string> inputs = writePictures(dir, "in", 300, 240);
    const std::string out = dir.file("icons");
    // Standard choosers except files and folder, which answer without user input.
    WizardChoosers choosers = WizardChoosers::standard();
    choosers.files = [&](QWidget*, const std::string&) { return qPaths(inputs); };
    choosers.folder = [&](QWidget*, const QString&) { return QString::fromStdString(out); };
    WizardDialog d(dir.file("options"), RGB(255, 255, 255), choosers);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    // The mode is left as the wizard opens it.
    click(d, "next");
    click(d, "addFiles");
    click(d, "next");
    // These choices correspond to --size 128, --depth 32 and --stretch below.
    click(d, "size7");
    click(d, "colour0");
    click(d, "stretch");
    click(d, "next");
    click(d, "browse");

    // A timer of the window's thread: it ticks while the run works, and closes the wizard half-way.
    int ticksWhileRunning = 0;
    std::vector<int> positionsSeen;
    QTimer timer;
    connect(&timer, &QTimer::timeout, [&] {
        // Ticks outside the run are not counted.
        if (!d.running()) return;
        ++ticksWhileRunning;
        // Only changes of the processed counter are recorded, so the list's length counts distinct
        // values the window saw.
        const int position = d.flow().counters().processed;
        if (positionsSeen.empty() || positionsSeen.back() != position) positionsSeen.push_back(position);
        // The machine may be busy: the run is stopped after a number of ticks, not of files.
        if (ticksWhileRunning >= 8 && position >= 10) d.reject();
    });
    // A 2 ms interval gives many chances to tick if the run lets the event loop run.
    timer.start(2);
    click(d, "next");
    // Either the reject closed the wizard, or the run finished before the stop condition was
    // reached.
    QTRY_VERIFY_WITH_TIMEOUT(!d.isVisible() || d.flow().runDone(), 120000);
    // After the close nothing is still running.
    QVERIFY(!d.running());
    QVERIFY2(ticksWhileRunning >= 8,
             qPrintable(QString("%1 ticks, %2 files").arg(ticksWhileRunning).arg(filesIn(out).size())));
    // More than three distinct counter values show the counters moved while the window was live.
    QVERIFY(positionsSeen.size() > 3);

    // Every file left is a whole icon, exactly what the command line writes for its picture.
    const auto made = filesIn(out);
    qInfo("stopped after %zu of %zu files; the timer ticked %d times during the run", made.size(), inputs.size(),
          ticksWhileRunning);
    // The stop needs at least 10 processed files, so at least 10 icons must be there.
    QVERIFY(made.size() >= 10);
    // Fewer icons than inputs show the run was really cut short.
    QVERIFY2(made.size() < inputs.size(), qPrintable(QString::number(made.size())));
    // A full command-line run of the same pictures gives the whole icon for each name.
    const CliRun cli =
        runCli(dir.file("cli-options"), QStringList{"to-icons"} + qPaths(inputs)
                                            << "-d" << QString::fromStdString(dir.file("cli")) << "--size"
                                            << "128"
                                            << "--depth"
                                            << "32"
                                            << "--stretch"
                                            << "--transparent"
                                            << "none"
                                            << "--no-keep-transparency"
                                            << "--corner"
                                            << "none");
    QCOMPARE(cli.exitCode, 0);
    const auto whole = filesIn(dir.file("cli"));
    // Each icon left after the stop matches the command line's byte for byte, so none was left
    // half-written.
    for (const auto& [name, bytes] : made) {
        QVERIFY2(whole.count(name), name.c_str());
        QVERIFY2(bytes == whole.at(name), name.c_str());
    }
}

// Checks that the toolbar command and the start dialog's wizard choice both open the wizard on its
// first page.
void WizardWindowTest::theToolbarAndTheStartDialogOpenIt() {
    Fixture f;
    QString title;
    // The handler is registered before the command, since the wizard opens inside the call.
    onNextDialog<WizardDialog>([&](WizardDialog* d) {
        title = d->windowTitle();
        d->reject();
    });
    f.run(Command::Wizard);
    QCOMPARE(title, QString("Glyphsmith"));
    // The wizard command is still enabled after the wizard is closed.
    QVERIFY(f.window->action(Command::Wizard)->isEnabled());

    title.clear();
    // The wizard handler is registered inside the start dialog's handler, before it accepts,
    // because accepting is what opens the wizard.
    onNextDialog<StartDialog>([&](StartDialog* start) {
        start->button(StartChoice::Wizard)->click();
        onNextDialog<WizardDialog>([&](WizardDialog* d) {
            title = d->windowTitle();
            // Going on from the mode page shows the input page, so the wizard opened on the mode
            // page.
            click(*d, "next");
            title += " > " + d->windowTitle();
            d->reject();
        });
        start->accept();
    });
    runStartDialog(*f.core, *f.window);
    QCOMPARE(title, QString("Glyphsmith > Input files"));
}

QTEST_MAIN(WizardWindowTest)
#include "wizard_window_test.moc"
