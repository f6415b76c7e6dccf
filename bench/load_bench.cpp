// Times the load of the largest text files a window takes and measures the
// memory it needs: TextFiles::ReadLines alone, the price editor's wrapping
// text pane and a list box (calendar, chart list) loading the file and
// laying it out, offscreen. The
// files: only line ends, as many as are taken; as many lines as are taken,
// as long as fills the byte limit; the longest lines, as many as fill it.
// The memory figure is the rise of the peak resident memory over what was
// resident before the step. Fails when a window refuses one of the files.
//
// load_bench
#include "platform/formcontrols.h"
#include "platform/textfiles.h"
#include "platform/widgets.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <malloc.h>
#include <string>

namespace {

// The peak of the resident memory is set back to what is resident now.
void ResetPeak()
{
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

// A "VmRSS:" or "VmHWM:" line of this process's status, in KiB.
long StatusKiB(const char *field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0)
            return std::stol(line.substr(std::strlen(field)));
    }
    return 0;
}

// Prints the step's time and peak memory; false when it threw.
bool Measure(const QString &file, const char *step, const std::function<void()> &load)
{
    ResetPeak();
    const long before = StatusKiB("VmRSS:");
    QElapsedTimer clock;
    clock.start();
    QString refused;
    try {
        load();
    } catch (const std::exception &error) {
        refused = QStringLiteral("  refused: ") + QString::fromLocal8Bit(error.what());
    }
    std::printf("%-46s %-10s %6.0f ms %5ld MiB%s\n", qPrintable(file), step, clock.nsecsElapsed() / 1e6,
                (StatusKiB("VmHWM:") - before) / 1024, qPrintable(refused));
    std::fflush(stdout);
    return refused.isEmpty();
}

QByteArray Lines(qsizetype count, qsizetype length)
{
    return (QByteArray(length, 'x') + "\r\n").repeated(count);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    using namespace TextFiles;
    const struct {
        QString what;
        QByteArray bytes;
    } files[] = {
        {QStringLiteral("%1 empty lines (LF)").arg(LineCountLimit), QByteArray(LineCountLimit, '\n')},
        {QStringLiteral("%1 lines of %2 characters (CR LF)").arg(LineCountLimit).arg(LoadLimit / LineCountLimit - 2),
         Lines(LineCountLimit, LoadLimit / LineCountLimit - 2)},
        {QStringLiteral("%1 lines of %2 characters (CR LF)").arg(LoadLimit / (LineLimit + 2)).arg(LineLimit),
         Lines(LoadLimit / (LineLimit + 2), LineLimit)},
    };
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    const QString name = QStringLiteral("LOAD.TXT");
    bool loaded = true;
    for (const auto &file : files) {
        WriteBytes(name, file.bytes);
        loaded = Measure(file.what, "ReadLines", [&] { ReadLines(name); }) && loaded;
        // Shown first, so that the step times the load and its layout.
        const auto shownLoad = [&](QWidget &control, const char *step, const std::function<void()> &load) {
            control.show();
            QApplication::processEvents();
            loaded = Measure(file.what, step, [&] {
                         load();
                         QApplication::processEvents();
                     }) && loaded;
        };
        TMemo pane;
        pane.setFont(FixedPitchFont(13));
        pane.setLineWrapMode(QPlainTextEdit::WidgetWidth);
        pane.SetScrollBars(ScrollBars::Vertical);
        pane.resize(640, 312);
        shownLoad(pane, "text pane", [&] { pane.LoadFromFile(name); });
        TListBox list;
        list.resize(300, 312);
        shownLoad(list, "list box", [&] { list.LoadFromFile(name); });
    }
    return loaded ? 0 : 1;
}
