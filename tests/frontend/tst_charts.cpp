// The chart viewer and its list editor: the list in file order, the GIF
// pictures, Clear, the help panel, and "CHARTS.LST" edited and saved byte
// for byte.
#include "fixture.h"
#include "testmain.h"

#include "chartsmain.h"
#include "chartsupdate.h"
#include "qelMain.h"
#include "GifWriter.hpp"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTextCursor>

namespace {

// A picture of two colour bands and a diagonal, different for each seed.
layout::RgbImage Chart(int width, int height, std::uint32_t seed)
{
    // Pixels are pushed row by row, so pixel (x, y) sits at index y * width + x, the order Shows
    // reads them back in. With seed 1 and height 20, rows 0 to 9 are 0x102031, rows 10 to 19 are
    // 0xE0D0BF, and the diagonal pixel (5, 5) is 0xFF0001.
    layout::RgbImage image;
    image.width = width;
    image.height = height;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Integer division sets the band split. With height 33, rows 0 to 15 take the top
            // colour and the other 17 rows take the bottom colour.
            std::uint32_t colour = y < height / 2 ? 0x102030 + seed : 0xE0D0C0 - seed;
            if (x == y)
                colour = 0xFF0000 ^ seed;
            image.pixels.push_back(colour);
        }
    }
    return image;
}

void WriteGif(const WorkDir &dir, const QString &name, const layout::RgbImage &image)
{
    dir.writeBytes(name, QByteArray::fromStdString(layout::EncodeGif(image)));
}

bool Shows(const layout::RgbImage &expected)
{
    // The conversion to RGB32 makes pixel() return 0xAARRGGBB. The mask drops the alpha byte so
    // the value can be compared with the 24-bit colours from Chart. The size check comes first, so
    // the loop never reads outside the shown image.
    const QImage shown = frmChartsMain->imgChart->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    if (shown.width() != expected.width || shown.height() != expected.height)
        return false;
    for (int y = 0; y < expected.height; ++y) {
        for (int x = 0; x < expected.width; ++x) {
            if ((shown.pixel(x, y) & 0xFFFFFF) != expected.pixels[y * expected.width + x])
                return false;
        }
    }
    return true;
}

QByteArray FileBytes(const WorkDir &dir, const QString &name)
{
    QFile file(dir.file(name));
    // A failed open yields a marker instead of an empty array, so a missing or unreadable list can
    // never match the "empty file" row, which expects no bytes.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void ShowViewer()
{
    // The viewer is opened through the main form's action, as a user would open it. Later clicks
    // and key presses need the window exposed.
    frmQEL5100->ChartViewer1->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(frmChartsMain));
}

void Menu(const char *item)
{
    // The action is looked up by its object name. A wrong name fails with that name as the
    // message.
    auto *action = frmChartsMain->findChild<QAction *>(QLatin1String(item));
    QVERIFY2(action, item);
    action->trigger();
}

void Choose(int row)
{
    QListWidgetItem *item = frmChartsMain->lstCharts->item(row);
    QVERIFY(item);
    // The click goes to the centre of the row's rectangle in the viewport, so choosing runs
    // through the list's own mouse handling.
    QTest::mouseClick(frmChartsMain->lstCharts->viewport(), Qt::LeftButton, {},
                      frmChartsMain->lstCharts->visualItemRect(item).center());
}

// Runs File > Update with the editor driven by the action while it is up.
void Update(std::function<void(TfrmChartsUpdate *)> action)
{
    // The action is queued before the menu item fires, because the editor is modal. The lambda
    // ignores the dialog it is given and drives the global frmChartsUpdate.
    Dialogs::QueueModalAction([action](QDialog *) { action(frmChartsUpdate); });
    Menu("Uppdate1");
}

// The two pictures have different sizes (30x20 and 17x33) as well as different seeds, so Shows
// cannot mistake one for the other.
const layout::RgbImage First = Chart(30, 20, 0x000001);
const layout::RgbImage Second = Chart(17, 33, 0x000502);

} // namespace

// Each slot builds its own WorkDir and FrontEnd, so no list file, picture or open window carries
// over from one test to the next.
class TestCharts : public QObject {
    Q_OBJECT
private:
    // A list with the cases the viewer must tell apart: two pictures, a name
    // with a trailing blank, an empty line and a name whose file is in
    // another case.
    void WriteCharts(const WorkDir &dir)
    {
        // The five entries, in order: two names with pictures, "1999D " with a trailing blank, an
        // empty line, and "lower", whose file is LOWER.gif.
        dir.writeLines("CHARTS.LST", {"1999D", "2000W", "1999D ", "", "lower"});
        WriteGif(dir, "1999D.GIF", First);
        WriteGif(dir, "2000W.GIF", Second);
        WriteGif(dir, "LOWER.gif", Second);
    }

private slots:
    void listInFileOrderAndChosenPictures()
    {
        WorkDir dir;
        WriteCharts(dir);
        FrontEnd frontEnd;
        QCOMPARE(BoxTexts(), QStringList{});
        // The list holds the lines exactly as read, keeping the trailing blank and the empty
        // entry.
        QCOMPARE(frmChartsMain->lstCharts->Lines(), (QStringList{"1999D", "2000W", "1999D ", "", "lower"}));
        QCOMPARE(frmChartsMain->lstCharts->toolTip(), QString("Click on a chart to view."));
        ShowViewer();
        // Until a row is chosen, the viewer shows the globe.
        QCOMPARE(frmChartsMain->imgChart->PictureFile(), QString("globe.gif"));
        // On the black face the menu captions stay readable, and a name
        // such as "1999D" fits the narrow list.
        const QPalette menu = frmChartsMain->MainMenu1->palette();
        QVERIFY(menu.color(QPalette::Window) != menu.color(QPalette::WindowText));
        QVERIFY(menu.color(QPalette::Window) != menu.color(QPalette::ButtonText));
        const TListBox *list = frmChartsMain->lstCharts;
        // Each side of the text gets the focus-frame margin plus one pixel, so "1999D" must fit
        // with twice that margin inside the viewport.
        const int textMargin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1;
        QVERIFY(list->fontMetrics().horizontalAdvance("1999D") + 2 * textMargin <= list->viewport()->width());

        Choose(1);
        QVERIFY(Shows(Second));
        Choose(0);
        QVERIFY(Shows(First));
        QCOMPARE(frmChartsMain->imgChart->PictureFile(), QString("1999D.GIF"));
        QCOMPARE(frmChartsMain->imgChart->alignment(), Qt::AlignCenter);

        // No trimming: "1999D " names "1999D .GIF"; the empty entry ".GIF".
        Choose(2);
        Choose(3);
        // Rows 2 and 3 each raise one error box, in the order they were chosen.
        QCOMPARE(Dialogs::Shown().size(), 2);
        QCOMPARE(Dialogs::Shown().at(0).type, BoxType::Error);
        QVERIFY2(BoxTexts().at(0).contains("\"1999D .GIF\""), qPrintable(BoxTexts().at(0)));
        QVERIFY2(BoxTexts().at(1).contains("\".GIF\""), qPrintable(BoxTexts().at(1)));
        QVERIFY(Shows(First));   // the picture stays

        // "lower" loads LOWER.gif, which holds Second. No third box appears, so a name differing
        // only in case is found.
        Choose(4);
        QVERIFY(Shows(Second));
        QCOMPARE(BoxTexts().size(), 2);
    }

    void clearShowsTheGlobe()
    {
        WorkDir dir;
        WriteCharts(dir);
        FrontEnd frontEnd;
        ShowViewer();
        Choose(0);
        Menu("Clear1");
        QCOMPARE(frmChartsMain->imgChart->PictureFile(), QString("globe.gif"));
        // After Clear the file name is the globe again, but the pixmap is 1x1.
        QCOMPARE(frmChartsMain->imgChart->pixmap().size(), QSize(1, 1));
        // Choosing row 0 a second time still loads it, so Clear does not leave the row counted as
        // already shown.
        Choose(0);   // the same chart again
        QVERIFY(Shows(First));
        QCOMPARE(BoxTexts(), QStringList{});
    }

    void openingAndFocusLoadNoChart()
    {
        WorkDir dir;
        WriteCharts(dir);
        FrontEnd frontEnd;
        ShowViewer();
        frmChartsMain->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frmChartsMain));
        frmChartsMain->lstCharts->setFocus(Qt::TabFocusReason);
        QVERIFY(frmChartsMain->lstCharts->hasFocus());
        // Activating the window and focusing the list load no chart.
        QCOMPARE(frmChartsMain->imgChart->PictureFile(), QString("globe.gif"));
        // The keys choose as the mouse does.
        QTest::keyClick(frmChartsMain->lstCharts, Qt::Key_Down);
        // With nothing selected, the first Down selects row 0 and shows its picture at once.
        QCOMPARE(frmChartsMain->lstCharts->Selection(), 0);
        QVERIFY(Shows(First));
        QTest::keyClick(frmChartsMain->lstCharts, Qt::Key_Down);
        QVERIFY(Shows(Second));
        Menu("Exit1");
        QVERIFY(!frmChartsMain->isVisible());
        ShowViewer();
        // Exit only hides the form, so reopening it shows the last chart.
        QVERIFY(Shows(Second));   // hiding keeps the picture
    }

    void missingGlobeLeavesTheListEmpty()
    {
        WorkDir dir;
        WriteCharts(dir);
        // The work directory holds globe.gif by default. Removing it before start-up makes loading
        // fail.
        dir.remove("globe.gif");
        FrontEnd frontEnd;
        QCOMPARE(BoxTexts().size(), 1);
        QVERIFY(BoxTexts().first().contains("globe.gif"));
        // The list stays empty even though CHARTS.LST exists.
        QCOMPARE(frmChartsMain->lstCharts->count(), 0);
    }

    void helpPanelShowsAndHides()
    {
        WorkDir dir;
        FrontEnd frontEnd;
        ShowViewer();
        QVERIFY(!frmChartsMain->pnlCharts->isVisible());
        Menu("Help2");
        QVERIFY(frmChartsMain->pnlCharts->isVisible());
        // The label shows the help lines joined by line feeds, one line per entry of HelpLines.
        QCOMPARE(frmChartsMain->lblHelp->text().split('\n'), TfrmChartsMain::HelpLines);
        QCOMPARE(TfrmChartsMain::HelpLines.size(), 7);
        QCOMPARE(TfrmChartsMain::HelpLines.at(1), QString("Click on the menu button \"File\" then \"Update\". Once"));
        // The help text is drawn in cyan.
        QCOMPARE(frmChartsMain->lblHelp->palette().color(QPalette::WindowText), QColor(0, 255, 255));
        // Button1 closes the panel again.
        frmChartsMain->Button1->click();
        QVERIFY(!frmChartsMain->pnlCharts->isVisible());
    }

    void saveAndExitWritesTheListAndReloadsIt()
    {
        WorkDir dir;
        WriteCharts(dir);
        FrontEnd frontEnd;
        ShowViewer();
        Choose(1);
        QStringList loaded;
        Update([&](TfrmChartsUpdate *editor) {
            loaded = editor->mmChtUpdate->toPlainText().split('\n');
            editor->mmChtUpdate->setPlainText("2000W\nNEW\n\n");
            editor->btnChtUpdate->click();
        });
        // The editor's text ends with a line feed because the file ends with a line end. Splitting
        // it therefore gives a trailing empty string.
        QCOMPARE(loaded, (QStringList{"1999D", "2000W", "1999D ", "", "lower", ""}));
        QCOMPARE(Dialogs::ModalWindowsShown(), QStringList{"frmChartsUpdate"});
        // Each line feed becomes CR LF. The three lines "2000W", "NEW" and "" each end in CR LF,
        // and nothing follows the last one.
        QCOMPARE(FileBytes(dir, "CHARTS.LST"), QByteArray("2000W\r\nNEW\r\n\r\n"));
        QCOMPARE(frmChartsMain->lstCharts->Lines(), (QStringList{"2000W", "NEW", ""}));
        // Reloading the list clears the selection.
        QCOMPARE(frmChartsMain->lstCharts->Selection(), -1);
        // Reloading does not change the picture, and choosing "2000W" afterwards shows the same
        // picture with no box.
        QVERIFY(Shows(Second));   // the picture is not changed
        QCOMPARE(BoxTexts(), QStringList{});
        Choose(0);
        QVERIFY(Shows(Second));
        QCOMPARE(BoxTexts(), QStringList{});
    }

    void uneditedSaveRewritesTheFileByteForByte_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("names") << QByteArray("1999D\r\n2000W\r\n");
        QTest::newRow("empty last line") << QByteArray("A\r\n\r\n");
        QTest::newRow("empty lines only") << QByteArray("\r\n\r\n");
        QTest::newRow("empty file") << QByteArray();
        // This row holds raw single bytes from the code page. They must come back unchanged, not
        // converted or dropped.
        QTest::newRow("code page") << QByteArray("caf\xE9\xA0\x80\x93\x94\x96\x81\x8D\x8F\x90\x9D\r\n");
        // Lone CRs are not line ends here, and they must survive the round trip.
        QTest::newRow("lone CRs") << QByteArray("X1\r\r\nA\rB\r\nTHE-END\r\n");
        QTest::newRow("LF only") << QByteArray("A\nB\n");
        QTest::newRow("no final line end") << QByteArray("A\r\nB");
        QTest::newRow("mixed line ends") << QByteArray("A\nB\r\n\nC");
    }
    // Saving with no edits must write the file back exactly as it was, whatever its line ends,
    // final line end or bytes.
    void uneditedSaveRewritesTheFileByteForByte()
    {
        QFETCH(QByteArray, bytes);
        WorkDir dir;
        dir.writeBytes("CHARTS.LST", bytes);
        FrontEnd frontEnd;
        ShowViewer();
        Update([](TfrmChartsUpdate *editor) { editor->btnChtUpdate->click(); });
        QCOMPARE(FileBytes(dir, "CHARTS.LST"), bytes);
        QCOMPARE(BoxTexts(), QStringList{});
    }

    // A typed name then Enter is one entry; Enter on an empty line breaks it
    // at the first press. Tab moves the focus on to the button and puts no
    // tab into a name.
    void enterInTheEditor_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("saved");
        QTest::addColumn<QStringList>("list");
        QTest::newRow("typed name") << QByteArray("A\r\n") << 1 << "B" << QByteArray("A\r\nB\r\n")
                                    << QStringList{"A", "B"};
        QTest::newRow("empty line") << QByteArray("A\r\n\r\nB\r\n") << 1 << "" << QByteArray("A\r\n\r\n\r\nB\r\n")
                                    << QStringList{"A", "", "", "B"};
    }
    void enterInTheEditor()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, line);
        QFETCH(QString, typed);
        QFETCH(QByteArray, saved);
        QFETCH(QStringList, list);
        WorkDir dir;
        dir.writeBytes("CHARTS.LST", bytes);
        FrontEnd frontEnd;
        ShowViewer();
        Update([&](TfrmChartsUpdate *editor) {
            editor->mmChtUpdate->setFocus();
            PlaceCaret(editor->mmChtUpdate, line, 0);
            QTest::keyClicks(editor->mmChtUpdate, typed);
            QTest::keyClick(editor->mmChtUpdate, Qt::Key_Tab);
            QCOMPARE(editor->focusWidget(), editor->btnChtUpdate);
            // Tab has moved the focus to the button, so Return is sent straight to the memo, not
            // through focus handling.
            QTest::keyClick(editor->mmChtUpdate, Qt::Key_Return);
            editor->btnChtUpdate->click();
        });
        QCOMPARE(FileBytes(dir, "CHARTS.LST"), saved);
        QCOMPARE(frmChartsMain->lstCharts->Lines(), list);
    }

    // The code page's characters go in; a paste with the mark of a lone CR
    // is refused whole with a warning that names it.
    void editorRefusesWhatTheFileCannotHold()
    {
        WorkDir dir;
        dir.writeBytes("CHARTS.LST", "");
        FrontEnd frontEnd;
        ShowViewer();
        Update([](TfrmChartsUpdate *editor) {
            // The typed characters are stored as one byte each, as the expected bytes show.
            TypeText(editor->mmChtUpdate, QString::fromUtf8("\xC3\xA9\xE2\x82\xAC" "1"));
            QApplication::clipboard()->setText(QString::fromUtf8("\nx\xE2\x86\xB5y\n"));
            // This paste holds the character named in the warning. All of it is refused, including
            // the x and y around that character.
            editor->mmChtUpdate->paste();
            QApplication::clipboard()->setText("\nxy\n");
            // This paste is accepted. Its leading line feed ends the typed line, and its trailing
            // one leaves an empty last line, giving "xy\r\n" as the final saved line.
            editor->mmChtUpdate->paste();
            editor->btnChtUpdate->click();
        });
        QCOMPARE(FileBytes(dir, "CHARTS.LST"), QByteArray("\xE9\x80" "1\r\nxy\r\n"));
        // Only the refused paste raises a box.
        QCOMPARE(BoxTexts(), QStringList{QString::fromUtf8(
                                 "The character \"\xE2\x86\xB5\" (U+21B5) cannot be stored in the file and was not entered.")});
    }

    void closeBoxDiscardsTheEdits()
    {
        WorkDir dir;
        WriteCharts(dir);
        FrontEnd frontEnd;
        ShowViewer();
        const QByteArray before = FileBytes(dir, "CHARTS.LST");
        Update([](TfrmChartsUpdate *editor) {
            editor->mmChtUpdate->setPlainText("EDITED\n");
            // Closing through the window's close box saves nothing.
            editor->close();
        });
        QCOMPARE(FileBytes(dir, "CHARTS.LST"), before);
        QCOMPARE(frmChartsMain->lstCharts->count(), 5);
        QStringList reloaded;
        // The second opening reads the list again and does not show the discarded "EDITED" text.
        Update([&](TfrmChartsUpdate *editor) { reloaded = editor->ListLines(); });
        QCOMPARE(reloaded, (QStringList{"1999D", "2000W", "1999D ", "", "lower"}));
    }

    void failedSaveKeepsTheEditorOpen()
    {
        WorkDir dir;
        WriteCharts(dir);
        FrontEnd frontEnd;
        ShowViewer();
        bool stillOpen = false;
        QString text;
        Update([&](TfrmChartsUpdate *editor) {
            editor->mmChtUpdate->setPlainText("EDITED\n");
            dir.remove("CHARTS.LST");
            // A directory with the list's name makes the write fail.
            QVERIFY(QDir(dir.path()).mkdir("CHARTS.LST"));
            editor->btnChtUpdate->click();
            // The state is read inside the lambda, while the modal editor is still up after the
            // failed save.
            stillOpen = editor->isVisible();
            text = editor->mmChtUpdate->toPlainText();
        });
        QVERIFY(stillOpen);
        QCOMPARE(text, QString("EDITED\n"));
        QCOMPARE(Dialogs::Shown().size(), 1);
        QCOMPARE(Dialogs::Shown().first().type, BoxType::Error);
        // One error box names the list file, and the directory is left in place.
        QVERIFY(BoxTexts().first().contains("CHARTS.LST"));
        QVERIFY(QFileInfo(dir.file("CHARTS.LST")).isDir());
        // The viewer's list is not reloaded after the failed save.
        QCOMPARE(frmChartsMain->lstCharts->count(), 5);
    }

    void missingListAtUpdateShowsNoEditor()
    {
        // No list is written here, so the start-up list is the directory's own CHARTS.LST, with
        // two entries.
        WorkDir dir;
        FrontEnd frontEnd;
        ShowViewer();
        // The list is removed only after start-up, so the failure is met when File > Update reads
        // the list.
        dir.remove("CHARTS.LST");
        Menu("Uppdate1");
        // No modal window is shown: the error box replaces the editor.
        QCOMPARE(Dialogs::ModalWindowsShown(), QStringList{});
        QCOMPARE(BoxTexts().size(), 1);
        QVERIFY(BoxTexts().first().startsWith("Cannot open file \"CHARTS.LST\""));
        QVERIFY(!frmChartsUpdate->isVisible());
        // The list loaded at start-up is kept.
        QCOMPARE(frmChartsMain->lstCharts->count(), 2);
    }
};

QEL_TEST_MAIN(TestCharts)
#include "tst_charts.moc"
