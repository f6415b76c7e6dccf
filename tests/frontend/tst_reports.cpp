// The report views: pane reports and their captions, floating reports,
// the detail jump, split view, tool bar, colours, File > Open, About, help
// and the window openers.
#include "fixture.h"
#include "testmain.h"

#include "CTrades.h"
#include "calendarmain.h"
#include "chartsmain.h"
#include "controlpanel.h"
#include "fullreport.h"
#include "qelMain.h"
#include "qelabout.h"
#include "platform/helpviewer.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QListView>
#include <QPushButton>
#include <QTextBlock>
#include <QToolButton>

namespace {
// Ten report file names, one for each report command the tests below drive: six go to the panes
// and four to the floating window.
const QStringList ReportFiles{"DT3.REP", "SUM.REP", "SRP.REP", "MUL.REP", "TRD.REP",
                              "YRP.REP", "STP.REP", "SDW.REP", "DT2.REP", "DET.REP"};

// Writes every report as five lines from ReportLines, so a test can compare a pane with the same
// generator's output. The buttons test expects the first line of each file to be its own name,
// which shows which report was loaded.
void writeReports(const WorkDir &dir)
{
    for (const QString &name : ReportFiles)
        dir.writeLines(name, ReportLines(name, 5));
}

// Looks up a menu action by object name among the main window's children, so a test can trigger it
// just as the menu would.
QAction *action(const char *name)
{
    return frmQEL5100->findChild<QAction *>(QLatin1String(name));
}

// Mouse events on a QPlainTextEdit-style widget go to its viewport. Clicking at (5,5) inside it
// lets the window register that pane as the active one before the next report command.
void clickPane(TMemo *pane)
{
    QTest::mouseClick(pane->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
}
} // namespace

// Qt Test case for the report window. Every slot that drives the program builds a fresh WorkDir
// and FrontEnd, so reports, captions and pane state never carry over from one slot to the next.
class TestReports : public QObject {
    Q_OBJECT
private slots:
    // One row per report that loads into a pane. The row names the menu action, the file it reads,
    // the window-caption text for the main and second pane, and whether the pane shows both scroll
    // bars.
    void paneReports_data()
    {
        QTest::addColumn<QString>("actionName");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("mainTitle");
        QTest::addColumn<QString>("secondTitle");
        // Only the detail report is wide enough to need a horizontal scroll bar; every other pane
        // report expects the vertical one alone.
        QTest::addColumn<bool>("both");
        QTest::newRow("detail") << "ShortVersion1" << "DT3.REP" << " Detail Report" << "Detail Report" << true;
        QTest::newRow("profit") << "ProfitReport1" << "SUM.REP" << " Profit Summary Report" << "Profit Summary Report" << false;
        QTest::newRow("summary") << "TradeSummary1" << "SRP.REP" << " Trades Summary Report" << "Trades Summary Report" << false;
        QTest::newRow("multiple") << "MultipleTrades1" << "MUL.REP" << " Multiple Trades Report" << "Multiple Trades Report" << false;
        QTest::newRow("algorithm") << "AlgorithmTrades1" << "TRD.REP" << " Algorithm Trades Report" << "Algorithm Trades Report" << false;
        QTest::newRow("yearly") << "YearlyProfitReport1" << "YRP.REP" << " Yearly Profit Report" << "Yearly Profit Report" << false;
    }
    void paneReports()
    {
        QFETCH(QString, actionName);
        QFETCH(QString, file);
        QFETCH(QString, mainTitle);
        QFETCH(QString, secondTitle);
        QFETCH(bool, both);
        WorkDir dir;
        writeReports(dir);
        FrontEnd frontEnd;
        const ScrollBars bars = both ? ScrollBars::Both : ScrollBars::Vertical;

        // With no click yet, the main pane is active, so the report lands in mmQEL. The caption is
        // the main title followed by " :  " because the second pane has no title yet.
        action(actionName.toLatin1())->trigger();
        QCOMPARE(frmQEL5100->mmQEL->Lines(), ReportLines(file, 5));
        QCOMPARE(frmQEL5100->mmQEL->GetScrollBars(), bars);
        QCOMPARE(frmQEL5100->windowTitle(), mainTitle + " :  ");

        // Clicking the second pane makes it active, so the same action now loads there. The
        // caption then shows both titles, for example " Detail Report : Detail Report".
        clickPane(frmQEL5100->mmReport2);
        action(actionName.toLatin1())->trigger();
        QCOMPARE(frmQEL5100->mmReport2->Lines(), ReportLines(file, 5));
        QCOMPARE(frmQEL5100->mmReport2->GetScrollBars(), bars);
        QCOMPARE(frmQEL5100->windowTitle(), mainTitle + " : " + secondTitle);
        // No message box may appear while loading existing files.
        QCOMPARE(BoxTexts(), QStringList{});
    }

    void toolBarButtonsRunTheirReports()
    {
        WorkDir dir;
        writeReports(dir);
        FrontEnd frontEnd;
        const QList<QPair<QPushButton *, QString>> buttons{
            {frmQEL5100->bbDetail, "DT3.REP"}, {frmQEL5100->bbSummary, "SRP.REP"},
            {frmQEL5100->bbProfit, "SUM.REP"}, {frmQEL5100->bbMultiple, "MUL.REP"},
            {frmQEL5100->bbTrades, "TRD.REP"}, {frmQEL5100->bbYearly, "YRP.REP"}};
        // Each tool-bar button must fill the main pane with its own file, identified by the file
        // name on the first line.
        for (const auto &[button, file] : buttons) {
            QTest::mouseClick(button, Qt::LeftButton);
            QCOMPARE(frmQEL5100->mmQEL->Lines().first(), file);
        }
        // Stop loss and sideways go to the floating report window instead of a pane.
        QTest::mouseClick(frmQEL5100->bbStopLoss, Qt::LeftButton);
        QCOMPARE(frmFullReport->mmFullReport->Lines().first(), QString("STP.REP"));
        QTest::mouseClick(frmQEL5100->bbSideways, Qt::LeftButton);
        QCOMPARE(frmFullReport->mmFullReport->Lines().first(), QString("SDW.REP"));
    }

    void clearingThePanes()
    {
        WorkDir dir;
        writeReports(dir);
        FrontEnd frontEnd;
        frmQEL5100->ProfitReport1Click();
        clickPane(frmQEL5100->mmReport2);
        frmQEL5100->DetailReport1Click();

        // ClearWindow1 empties only the active pane, here the second one, whose scroll bars go
        // too. The caption then falls back to the main title with an empty second half.
        action("ClearWindow1")->trigger();
        QCOMPARE(frmQEL5100->mmReport2->Lines(), QStringList{});
        QCOMPARE(frmQEL5100->mmReport2->GetScrollBars(), ScrollBars::None);
        QCOMPARE(frmQEL5100->windowTitle(), QString(" Profit Summary Report :  "));
        // Once the main pane is active and cleared as well, the caption returns to the window's
        // default text.
        clickPane(frmQEL5100->mmQEL);
        action("ClearWindow1")->trigger();
        QCOMPARE(frmQEL5100->windowTitle(), QString(" Norvane Inc."));
    }

    // Rows for reports shown in the floating window, which carries its own caption. Only the two
    // detail versions expect both scroll bars.
    void floatingReports_data()
    {
        QTest::addColumn<QString>("actionName");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("both");
        QTest::newRow("stop loss") << "StopLossReport1" << "STP.REP" << " Check the Stop Loss Report" << false;
        QTest::newRow("sideways") << "SidewaysReport1" << "SDW.REP" << " Sideways Market Report" << false;
        QTest::newRow("full") << "FullVersion1" << "DT2.REP" << " Full Detail Report" << true;
        QTest::newRow("max") << "MaxVersion1" << "DET.REP" << " Max Version Detail Report" << true;
    }
    void floatingReports()
    {
        QFETCH(QString, actionName);
        QFETCH(QString, file);
        QFETCH(QString, caption);
        QFETCH(bool, both);
        WorkDir dir;
        writeReports(dir);
        FrontEnd frontEnd;
        action(actionName.toLatin1())->trigger();
        // The floating window must be shown and stay on top of the main window.
        QVERIFY(frmFullReport->isVisible());
        QVERIFY(frmFullReport->windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(frmFullReport->windowTitle(), caption);
        QCOMPARE(frmFullReport->mmFullReport->Lines(), ReportLines(file, 5));
        QCOMPARE(frmFullReport->mmFullReport->GetScrollBars(), both ? ScrollBars::Both : ScrollBars::Vertical);
        // A floating report leaves the main caption alone and resets the stored main-pane title to
        // a single space.
        QCOMPARE(frmQEL5100->windowTitle(), QString(" Norvane Inc."));
        QCOMPARE(frmQEL5100->Report.MainPaneTitle, QString(" "));
    }

    void missingReports()
    {
        WorkDir dir;
        writeReports(dir);
        FrontEnd frontEnd;
        frmQEL5100->ProfitReport1Click();
        frmQEL5100->StopLossReport1Click();
        // The files are removed after a first successful load, so each button hits the failure
        // path with earlier content already on screen.
        dir.remove("SRP.REP");
        dir.remove("SDW.REP");

        frmQEL5100->bbSummary->click();
        // One message box naming the missing file is expected.
        QCOMPARE(BoxTexts().size(), 1);
        QVERIFY(BoxTexts().first().contains("SRP.REP"));
        QCOMPARE(frmQEL5100->mmQEL->Lines(), QStringList{});   // cleared before the load
        // The stored title and caption still name the earlier profit report, although the pane has
        // already been emptied.
        QCOMPARE(frmQEL5100->Report.MainPaneTitle, QString(" Profit Summary Report"));
        QCOMPARE(frmQEL5100->windowTitle(), QString(" Profit Summary Report :  "));

        frmFullReport->hide();
        // A failed floating report must not show the hidden window. The window keeps the earlier
        // stop-loss caption and text.
        frmQEL5100->bbSideways->click();
        QCOMPARE(BoxTexts().size(), 2);
        QVERIFY(!frmFullReport->isVisible());
        QCOMPARE(frmFullReport->windowTitle(), QString(" Check the Stop Loss Report"));
        QCOMPARE(frmFullReport->mmFullReport->Lines(), ReportLines("STP.REP", 5));
    }

    void detailJumpLandsOnTheSignalDate()
    {
        WorkDir dir;
        dir.writeLines("DT3.REP", {" DETAIL", "", "04DEC00  x", "xx 05JAN01 y 05JAN01", "05JAN01"});
        FrontEnd frontEnd;
        TMemo *pane = frmQEL5100->mmQEL;

        // Before the first system run the key is empty: no jump.
        frmQEL5100->mmReport2->setFocus();
        // Before any system run, SignalDateKey is empty, so the caret stays at 0 and focus stays
        // where it was.
        frmQEL5100->DetailReport1Click();
        QCOMPARE(pane->textCursor().position(), 0);
        QCOMPARE(frmQEL5100->focusWidget(), frmQEL5100->mmReport2);

        frmQEL5100->Runs.SignalDateKey = "05JAN01";
        frmQEL5100->DetailReport1Click();
        // The caret lands on block 3 at column 3, where "05JAN01" first appears in "xx 05JAN01 y
        // 05JAN01". Nothing is selected.
        QCOMPARE(pane->textCursor().blockNumber(), 3);
        QCOMPARE(pane->textCursor().positionInBlock(), 3);
        QCOMPARE(pane->textCursor().selectedText(), QString());
        QCOMPARE(frmQEL5100->focusWidget(), pane);
        // FindDetailJump counts two characters per line break. The lines before the match are 7, 0
        // and 10 long, with 3 breaks at 2 each, plus 3 into the matching line: 7+0+10+6+3 = 26.
        QCOMPARE(FindDetailJump(pane->Lines(), "05JAN01").offset, 7 + 0 + 10 + 3 * 2 + 3);
        // The read-only pane keeps a caret that the keys move from there.
        QVERIFY(pane->isReadOnly());
        // A read-only pane still accepts caret keys: Right moves to column 4 and Down to block 4.
        // The text stays identical to the file.
        QTest::keyClick(pane, Qt::Key_Right);
        QCOMPARE(pane->textCursor().blockNumber(), 3);
        QCOMPARE(pane->textCursor().positionInBlock(), 4);
        QTest::keyClick(pane, Qt::Key_Down);
        QCOMPARE(pane->textCursor().blockNumber(), 4);
        QCOMPARE(pane->Lines(), dir.readLines("DT3.REP"));

        // In the second pane, with the date on the first line.
        dir.writeLines("DT3.REP", {"  05JAN01", "05JAN01"});
        clickPane(frmQEL5100->mmReport2);
        frmQEL5100->mmQEL->setFocus();
        frmQEL5100->bbDetail->click();
        QCOMPARE(frmQEL5100->mmReport2->textCursor().blockNumber(), 0);
        QCOMPARE(frmQEL5100->mmReport2->textCursor().positionInBlock(), 2);
        QCOMPARE(frmQEL5100->focusWidget(), frmQEL5100->mmReport2);
    }

    void splitterStaysWithinTheWindow()
    {
        WorkDir dir;
        FrontEnd frontEnd;
        TfrmQEL5100 *w = frmQEL5100;
        w->spSecondReport->click();
        // An oversized drag downward is clamped: the second pane keeps 1 pixel and its bottom edge
        // stays at the client height.
        emit w->HSplitter->dragged(5000);
        QCOMPARE(w->mmReport2->height(), 1);
        QCOMPARE(w->mmReport2->y() + w->mmReport2->height(), w->ClientHeight());
        // An oversized drag upward stops once the main pane reaches MainPaneMinHeight.
        emit w->HSplitter->dragged(-5000);
        QCOMPARE(w->mmQEL->height(), MainPaneMinHeight);
    }

    void splitViewAndToolBar()
    {
        WorkDir dir;
        FrontEnd frontEnd;
        TfrmQEL5100 *w = frmQEL5100;
        const int client = w->ClientHeight();

        w->spSecondReport->click();
        // An open split shows a 3-pixel splitter, and the split makes the second pane active.
        QCOMPARE(w->HSplitter->height(), 3);
        QVERIFY(w->View2ndReport1->isChecked());
        // Below a 30-pixel tool bar, the main pane takes half the client height minus 15, and the
        // second pane starts after it and the splitter. For a client height of 600, the main pane
        // is 285 pixels and the second pane begins at 30+285+3 = 318.
        QCOMPARE(w->mmQEL->height(), client / 2 - 15);
        QCOMPARE(w->Report.ActivePane, 1);
        QCOMPARE(w->mmReport2->y(), 30 + client / 2 - 15 + 3);

        // A click in the main pane makes it active without closing the split.
        clickPane(w->mmQEL);
        QCOMPARE(w->Report.ActivePane, 0);
        QCOMPARE(w->HSplitter->height(), 3);
        action("View2ndReport1")->trigger();
        // Closing the split leaves a 1-pixel splitter and gives the main pane the client height
        // minus 32.
        QCOMPARE(w->HSplitter->height(), 1);
        QVERIFY(!w->View2ndReport1->isChecked());
        QCOMPARE(w->mmQEL->height(), client - 32);
        QCOMPARE(w->Report.ActivePane, 0);

        action("ToolBar1")->trigger();
        QVERIFY(w->tlbQEL->isHidden());
        QVERIFY(!w->ToolBar1->isChecked());
        // Hiding the tool bar returns its 30 pixels to the main pane, which moves to y = 0. The
        // following toggles then size the pane from the full client height.
        QCOMPARE(w->mmQEL->height(), client - 32 + 30);
        QCOMPARE(w->mmQEL->y(), 0);
        action("View2ndReport1")->trigger();
        QCOMPARE(w->mmQEL->height(), client / 2 - 1);
        action("View2ndReport1")->trigger();
        QCOMPARE(w->mmQEL->height(), client - 1);
        action("ToolBar1")->trigger();
        QVERIFY(!w->tlbQEL->isHidden());
        QVERIFY(w->ToolBar1->isChecked());
        // Showing the tool bar again takes back those 30 pixels.
        QCOMPARE(w->mmQEL->height(), client - 1 - 30);
    }

    void mainPaneKeepsItsMinimumHeight()
    {
        WorkDir dir;
        FrontEnd frontEnd;
        TfrmQEL5100 *w = frmQEL5100;
        w->showNormal();
        // The window is made too short for the split. QTRY_VERIFY waits until the resize has
        // reached the client area.
        w->resize(400, 140);
        QTRY_VERIFY(w->ClientHeight() < 130);
        w->View2ndReport1Click();
        // Splitting a window this small keeps the main pane at 50 pixels instead of half the
        // height.
        QCOMPARE(w->mmQEL->height(), 50);
        w->View2ndReport1Click();
        // When the split is closed, the pane never drops below 50 either, even if the client
        // height minus 32 is smaller.
        QCOMPARE(w->mmQEL->height(), std::max(50, w->ClientHeight() - 32));
    }

    void colourToggles()
    {
        WorkDir dir;
        FrontEnd frontEnd;
        TfrmQEL5100 *w = frmQEL5100;
        // The tool button and the menu item toggle the same colour. The pane and the stored Report
        // colour must change together.
        w->spMainWindow->click();
        QCOMPARE(w->mmQEL->Color(), clWhite);
        QCOMPARE(w->Report.MainPaneColor, clWhite);
        action("MainWindow2")->trigger();
        QCOMPARE(w->mmQEL->Color(), ReportPaneColor);
        QCOMPARE(w->Report.MainPaneColor, ReportPaneColor);

        w->spSecandaryWindow->click();
        QCOMPARE(w->mmReport2->Color(), clWhite);
        action("SecondaryWindow2")->trigger();
        QCOMPARE(w->mmReport2->Color(), ReportPaneColor);

        // The floating pane toggles between the tint colour and white; the panes toggle between
        // white and ReportPaneColor.
        w->spFloatingWindow->click();
        QCOMPARE(frmFullReport->mmFullReport->Color(), FloatingTintColor);
        action("Floatingwindow2")->trigger();
        QCOMPARE(frmFullReport->mmFullReport->Color(), clWhite);
    }

    void aboutBox()
    {
        WorkDir dir;
        writeReports(dir);
        FrontEnd frontEnd;
        TfrmQEL5100 *w = frmQEL5100;
        // The stop-loss report first shows the floating window, so the test can check that About
        // hides it.
        w->StopLossReport1Click();
        w->spMainWindow->click();
        bool dimmedWhileShown = false;
        // The queued callback runs while the modal About box is up. It records whether both panes
        // were blacked out and whether the control panel and floating window were hidden.
        Dialogs::QueueModalAction([&](QDialog *box) {
            dimmedWhileShown = box == frmQelAbout && w->mmQEL->Color() == clBlack
                && w->mmReport2->Color() == clBlack && !frmControlPanel->isVisible()
                && !frmFullReport->isVisible();
        });
        action("About1")->trigger();
        QVERIFY(dimmedWhileShown);
        // After the box closes, the panes get back their earlier colours and the control panel is
        // shown again. The floating window stays hidden.
        QCOMPARE(w->mmQEL->Color(), clWhite);
        QCOMPARE(w->mmReport2->Color(), ReportPaneColor);
        QVERIFY(frmControlPanel->isVisible());
        QVERIFY(!frmFullReport->isVisible());
        QCOMPARE(frmQelAbout->windowTitle(), QString(" About QEL-5100"));
    }

    void openShowsTheFirstChosenFile()
    {
        WorkDir dir;
        dir.writeLines("first.rep", {"first file"});
        dir.writeLines("second.rep", {"second file"});
        FrontEnd frontEnd;
        // With no file queued, the dialog counts as cancelled, so nothing opens.
        action("Open1")->trigger();   // cancelled: nothing happens
        QVERIFY(!frmFullReport->isVisible());

        // Two files are chosen, but only the first is shown in the floating window, under the
        // default caption.
        Dialogs::QueueOpenFiles({dir.file("first.rep"), dir.file("second.rep")});
        action("Open1")->trigger();
        QCOMPARE(frmFullReport->mmFullReport->Lines(), QStringList{"first file"});
        QCOMPARE(frmFullReport->windowTitle(), QString(" Norvane Inc."));
        QCOMPARE(frmFullReport->mmFullReport->GetScrollBars(), ScrollBars::Vertical);
        QVERIFY(frmFullReport->isVisible());
        // The window remembers the dialog's folder and filter index for the next time it opens.
        QCOMPARE(frmQEL5100->OpenDialogInitialDir, QDir::currentPath());
        QCOMPARE(frmQEL5100->OpenDialogFilterIndex, 1);
        // The floating text is never saved: it takes any character.
        const QString arrow = QString::fromUtf8("\xE2\x86\x92");
        // Typing the arrow string checks that the floating pane accepts characters outside
        // Latin-1.
        TypeText(frmFullReport->mmFullReport, arrow);
        QVERIFY(frmFullReport->mmFullReport->toPlainText().contains(arrow));
        QCOMPARE(BoxTexts(), QStringList{});

        // A click in the floating text hides the control panel.
        QVERIFY(frmControlPanel->isVisible());
        // A click in the floating text hides the control panel.
        QTest::mouseClick(frmFullReport->mmFullReport->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(!frmControlPanel->isVisible());
    }

    void openDialogShowsTheDesignFilters()
    {
        WorkDir dir(false);
        dir.writeLines("BONDS.SYS", {"x"});
        dir.writeLines("README", {"x"});
        dir.writeLines("a.rep", {"x"});
        QFileDialog dialog;
        // A non-native dialog is required so that findChild can reach Qt's own type combo and file
        // list by object name.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        Dialogs::SetUpOpenDialog(dialog, dir.path(), TfrmQEL5100::OpenFilter, 1, true);
        QCOMPARE(dialog.fileMode(), QFileDialog::ExistingFiles);
        QCOMPARE(dialog.directory().absolutePath(), QDir(dir.path()).absolutePath());
        auto *types = dialog.findChild<QComboBox *>("fileTypeCombo");
        QVERIFY(types);
        QStringList shown;
        for (int i = 0; i < types->count(); ++i)
            shown << types->itemText(i);
        QCOMPARE(shown, (QStringList{"Algorithms(*.alg)", "Headers(*.hdn)", "Reports(*.rep)", "System(Bonds.*)",
                                     "All files(*.*)"}));
        // Filter index 1 selects combo entry 0, so the index passed in counts from one.
        QCOMPARE(types->currentIndex(), 0);

        // "Bonds.*" ignores case and "*.*" takes
        // every file, also one without a dot.
        auto *list = dialog.findChild<QListView *>("listView");
        QVERIFY(list);
        dialog.show();
        // Reads the names the dialog's list currently shows, sorted, so the comparison does not
        // depend on the model's order.
        auto listed = [&] {
            QStringList names;
            for (int row = 0; row < list->model()->rowCount(list->rootIndex()); ++row)
                names << list->model()->index(row, 0, list->rootIndex()).data().toString();
            names.sort();
            return names;
        };
        // Entry 3 is the system filter: it matches the upper-case file name but neither the README
        // nor the report.
        dialog.selectNameFilter(dialog.nameFilters().at(3));
        QTRY_COMPARE(listed(), QStringList{"BONDS.SYS"});
        dialog.selectNameFilter(dialog.nameFilters().at(4));
        // Entry 4 lists every file, including the one without a dot.
        QTRY_COMPARE(listed(), (QStringList{"BONDS.SYS", "README", "a.rep"}));
    }

    void floatingViewTakesTypingButNotTabOrEscape()
    {
        WorkDir dir;
        dir.writeLines("first.rep", {"abc"});
        FrontEnd frontEnd;
        Dialogs::QueueOpenFiles({dir.file("first.rep")});
        action("Open1")->trigger();
        TMemo *view = frmFullReport->mmFullReport;
        view->setFocus();
        // Tab neither inserts text nor changes the contents.
        QTest::keyClick(view, Qt::Key_Tab);
        QCOMPARE(view->Lines(), QStringList{"abc"});
        // The caret starts at 0, so the unshifted key inserts a lower-case x in front, and nothing
        // is written back to the file.
        QTest::keyClick(view, Qt::Key_X);
        QCOMPARE(view->Lines(), QStringList{"xabc"});
        QCOMPARE(dir.readLines("first.rep"), QStringList{"abc"});   // never saved
        // Escape does not close the floating window.
        QTest::keyClick(view, Qt::Key_Escape);
        QVERIFY(frmFullReport->isVisible());
    }

    void openersAndHelp()
    {
        WorkDir dir;
        FrontEnd frontEnd;
        TfrmQEL5100 *w = frmQEL5100;
        w->spParams->click();
        action("PriceEditor1")->trigger();
        // The parameter button and the price editor each open a modal window, recorded in that
        // order.
        QCOMPARE(Dialogs::ModalWindowsShown(), (QStringList{"frmQelparam", "frmEditorMain"}));
        w->spSignals->click();
        QVERIFY(frmTChart->isVisible());
        action("ChartViewer1")->trigger();
        QVERIFY(frmChartsMain->isVisible());
        w->spCalendar->click();
        QVERIFY(frmCalendar->isVisible());

        action("Help2")->trigger();
        // Each help command opens its own help file, recorded as the last one opened.
        QCOMPARE(HelpViewer::LastOpened(), QString("QEL5100.HLP"));
        action("FastStart1")->trigger();
        QCOMPARE(HelpViewer::LastOpened(), QString("FASTART.HLP"));

        // The menu command hides the control panel; a click on the logo shows it again.
        action("ControlPanel1")->trigger();
        QVERIFY(!frmControlPanel->isVisible());
        QTest::mouseClick(w->imgLogo, Qt::LeftButton);
        QVERIFY(frmControlPanel->isVisible());
        QCOMPARE(BoxTexts(), QStringList{});

        // File > Exit closes the main window, which ends the program.
        QSignalSpy closed(w, &TfrmQEL5100::closed);
        // Exit must emit closed exactly once, hide the window and raise no message box.
        action("Exit1")->trigger();
        QCOMPARE(closed.count(), 1);
        QVERIFY(!w->isVisible());
        QCOMPARE(BoxTexts(), QStringList{});
    }
};

QEL_TEST_MAIN(TestReports)
#include "tst_reports.moc"
