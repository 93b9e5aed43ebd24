#include "app/desktop.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QIcon>
#include <QPaintEvent>
#include <QScreen>
#include <QTimer>

#include "app/main_window.h"
#include "app/qt_prompts.h"
#include "app/start_flow.h"
#include "base/options_dir.h"
#include "cli/language.h"

namespace gs::app {

namespace {

// With GLYPHSMITH_EXIT_AFTER_PAINT set the program leaves once its window has been painted, so
// the time from start to the first painted window can be measured from outside.
class ExitAfterFirstPaint : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !m_done) {
            m_done = true;
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_done = false;
};

}  // namespace

int runDesktop(int& argc, char** argv, const DesktopOptions& options) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Glyphsmith"));
    QApplication::setApplicationVersion(QStringLiteral(GS_VERSION));
    // The installed launcher and icon carry the application's id.
    QApplication::setDesktopFileName(QStringLiteral("io.github.glyphsmith.Glyphsmith"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("io.github.glyphsmith.Glyphsmith")));
    // The window's own texts need the application object to know the catalogue.
    useLanguage(languageOfEnvironment(), nullptr);

    const std::string optionsDir = options.optionsDir.empty() ? defaultOptionsDir() : options.optionsDir;
    ensureDirectory(optionsDir);
    QtPrompts prompts;
    AppCore core(prompts, optionsDir);
    MainWindow window(core);
    prompts.setParent(&window);
    core.start();

    const bool measureStart = qEnvironmentVariableIsSet("GLYPHSMITH_EXIT_AFTER_PAINT");
    ExitAfterFirstPaint exitAfterPaint;
    if (measureStart) window.installEventFilter(&exitAfterPaint);

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Without a window manager a maximised window keeps its size: fit it to the screen.
        const QRect area = screen->availableGeometry();
        window.setGeometry(area.adjusted(0, 0, 0, 0));
    }
    window.showMaximized();
    if (!measureStart) {
        QTimer::singleShot(0, &window, [&] {
            if (!options.files.empty())
                openAtStart(core, window, options.files);
            else
                runStartDialog(core, window);
        });
    }
    return app.exec();
}

}  // namespace gs::app
