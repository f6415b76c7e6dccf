/*
 * WorkDir gives each test its own temporary directory, makes it the current directory and fills it
 * with the files written by fill(). Its destructor restores the earlier directory. Every write
 * helper builds its path through file(), and each failed write ends the whole run with qFatal.
 * writeFakePrograms puts executable shell scripts where the three programs are looked for.
 * FrontEnd clears the dialog queues and record and then runs start-up in whatever directory is
 * current, so a WorkDir must be made first. TypeText sends one key press and release per grapheme
 * cluster, and BoxTexts returns the recorded box texts in the order they were shown.
 */
#include "fixture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTextBoundaryFinder>
#include <QtTest>

// fill() writes each of these names as a BMP picture labelled with its own name.
const QStringList WorkDir::Pictures = {
    "Splash.bmp", "About.bmp", "MVR.BMP", "KQ4.BMP", "PXD.BMP", "BUY.BMP", "SELL.BMP",
    "PULLBACK.BMP", "RALLY.BMP", "STAYLONG.BMP", "STAYXORT.BMP", "GETOUT.BMP", "STAYOUT.BMP",
};
// fill() writes each of these as an empty file.
const QStringList WorkDir::ComponentFiles = {
    "WPA.DLL", "WPB.DLL", "WPC.DLL", "WPD.DLL", "WPE.DLL", "WPF.DLL", "WPG.DLL", "WPK.DLL",
};

WorkDir::WorkDir(bool filled)
{
    // m_dir is already constructed when the body runs, so the temporary directory exists here; the
    // old path is kept so the destructor can go back to it.
    m_previous = QDir::currentPath();
    // If the temporary directory cannot be made, the run stops here, before anything is written
    // into the caller's current directory.
    if (!m_dir.isValid())
        qFatal("cannot make a temporary working directory");
    // Relative file names opened by the front end now resolve inside the temporary directory.
    QDir::setCurrent(m_dir.path());
    if (filled)
        fill();
}

WorkDir::~WorkDir()
{
    // This runs before the members are destroyed, so the directory is no longer current when
    // QTemporaryDir deletes it.
    QDir::setCurrent(m_previous);
}

QString WorkDir::file(const QString &name) const
{
    // A relative name is joined to the temporary directory; QDir::filePath returns an absolute
    // name unchanged.
    return m_dir.filePath(name);
}

void WorkDir::writeBytes(const QString &name, const QByteArray &bytes) const
{
    QFile out(file(name));
    // WriteOnly replaces any earlier contents, and a short write counts as a failure.
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
        qFatal("cannot write fixture file");
}

void WorkDir::writeLines(const QString &name, const QStringList &lines) const
{
    // Every line gets CR LF, the last one too, so {"US"} becomes "US\r\n" and an empty list gives
    // an empty file; characters outside Latin-1 become '?'.
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += line.toLatin1() + "\r\n";
    writeBytes(name, bytes);
}

void WorkDir::writePicture(const QString &name, const char *label) const
{
    // The picture is a 64 by 24 image filled with one colour and the label drawn centred in white.
    QImage image(64, 24, QImage::Format_RGB32);
    image.fill(QColor(0x20, 0x40, 0x80));
    QPainter painter(&image);
    painter.setPen(Qt::white);
    painter.drawText(image.rect(), Qt::AlignCenter, QLatin1String(label));
    // The painter is ended before the save so the drawn text is complete in the image.
    painter.end();
    // The format is passed explicitly, so upper-case names such as "MVR.BMP" are saved as BMP too.
    if (!image.save(file(name), "BMP"))
        qFatal("cannot write fixture picture");
}

void WorkDir::writeScript(const QString &name, const QString &body) const
{
    // The body follows a shebang line and ends with a newline.
    writeBytes(name, ("#!/bin/sh\n" + body + "\n").toLatin1());
    // Only the owner gets read, write and execute, which is enough for the script to be started as
    // a program.
    QFile::setPermissions(file(name), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void WorkDir::remove(const QString &name) const
{
    // The result is ignored; tests use this to make a file go missing.
    QFile::remove(file(name));
}

bool WorkDir::exists(const QString &name) const
{
    return QFile::exists(file(name));
}

QStringList WorkDir::readLines(const QString &name) const
{
    QFile in(file(name));
    if (!in.open(QIODevice::ReadOnly))
        return {};
    // Only CR LF splits lines, so a lone CR or LF stays inside a line; "a\r\nb\r\n" splits to a, b
    // and a trailing empty string, which is dropped.
    QStringList lines = QString::fromLatin1(in.readAll()).split("\r\n");
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QStringList ReportLines(const QString &title, int count)
{
    QStringList lines{title, QString()};
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("  line %1 of %2").arg(i).arg(title);
    return lines;
}

void WorkDir::fill() const
{
    for (const QString &picture : Pictures)
        writePicture(picture, picture.toLatin1().constData());
    for (const QString &component : ComponentFiles)
        writeBytes(component, QByteArray());
    writeBytes("QEL5100.EXE", QByteArray());
    writeLines("SYSTEM.INI", {"US"});
    writeLines("BONDS.WWW", {"05JAN01NN114220115010113300114240000000", "THE-END"});
    writeLines("TCHART.TCH", {"07JAN2000   0", "05JAN2001   1", "12JAN2001   2", "END-OF-CHART"});
    QStringList scheme;
    // This gives fourteen lines: 0, 1000 and so on up to 13000.
    for (int i = 0; i < 14; ++i)
        scheme << QString::number(i * 1000);
    writeLines("SCHEME1.PAL", scheme);
    // Each month file gets one line such as "Note for JAN"; tests that leave a month alone compare
    // against this text.
    for (const char *month : {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"})
        writeLines(QStringLiteral("CALENDAR.") + QLatin1String(month), {QStringLiteral("Note for ") + month});
    writeLines("CHARTS.LST", {"BONDS95", "BONDS96"});
    // The run-parameter line of the panel's Default Settings state.
    writeLines("BONDS.SYS", {"Y1002000025015000300001000V12.4..78....456789X1......8.1....6.89L1.34...8.12...6.89Y"});
    // A one-pixel GIF: the toolkit reads GIF but cannot write it.
    static const unsigned char gif[] = {
        'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF,
        '!', 0xF9, 4, 1, 0, 0, 0, 0, ',', 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 'D', 1, 0, ';'};
    // sizeof counts the whole array, so every byte of the picture is written.
    writeBytes("globe.gif", QByteArray(reinterpret_cast<const char *>(gif), sizeof gif));
}

void WorkDir::writeFakePrograms(const QString &signalLine) const
{
    // printf writes the CR LF line ends of the real programs.
    writeScript("MVR.DLL", "printf '\\r\\n Process MVR ran OK.\\r\\n' > MESSAGES.MVR");
    writeScript("KQ4.DLL", "printf '\\r\\n Process KQ4 ran OK.\\r\\n' > MESSAGES.KQ4");
    // signalLine is passed as the argument of a '%s' format, so a percent sign in it is printed as
    // it stands. The PXD script also replaces TCHART.TCH and writes SUM.REP and STP.REP.
    QString pxd = QStringLiteral("printf ' Stand-in system run.\\r\\n Process PXD ran OK.\\r\\n' > MESSAGES.PXD\n"
                                 "printf '%s\\r\\n' '") + signalLine + QStringLiteral("' > SIGNAL.PXD\n"
                                 "printf '05JAN2001   0\\r\\nLAST\\r\\n' > TCHART.TCH\n"
                                 "printf ' PROFIT SUMMARY\\r\\n total 1\\r\\n' > SUM.REP\n"
                                 "printf ' STOP LOSS\\r\\n stop 113-00\\r\\n' > STP.REP\n");
    writeScript("PXD.DLL", pxd);
}

#include "startup.h"
#include "platform/dialogs.h"
#include "platform/helpviewer.h"

FrontEnd::FrontEnd(int splashMilliseconds, const QDate &calendarStart)
{
    // Clearing both before start-up means boxes raised during start-up are the first entries
    // BoxTexts returns, and no answer queued by an earlier test is left waiting.
    Dialogs::ClearQueues();
    Dialogs::ClearRecord();
    StartUp::Run({splashMilliseconds, true, calendarStart});
}

FrontEnd::~FrontEnd()
{
    // The queues are cleared again on the way out, so an answer a test queued but never used
    // cannot reach the next test.
    StartUp::FreeWindows();
    HelpViewer::Close();
    Dialogs::ClearQueues();
}

QStringList BoxTexts()
{
    QStringList texts;
    for (const BoxRecord &box : Dialogs::Shown())
        texts << box.text;
    return texts;
}

void TypeText(QWidget *widget, const QString &text)
{
    // Grapheme boundaries keep a letter with its combining accents, or a surrogate pair, together
    // as one key. The loop stops once toNextBoundary gives no position beyond start.
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype start = 0, end = characters.toNextBoundary(); end > start;
         start = end, end = characters.toNextBoundary()) {
        const QString c = text.mid(start, end - start);
        // Key_unknown with the character as event text delivers it as typed input, with no key
        // code for shortcuts to match.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, c);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, c);
        QApplication::sendEvent(widget, &press);
        QApplication::sendEvent(widget, &release);
    }
}
