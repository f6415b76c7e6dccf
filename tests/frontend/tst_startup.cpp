// Start-up: the window set in its order, the creation loads, the main
// window's first state, and start-up going on past a missing file.
#include "fixture.h"
#include "testmain.h"

#include "CTrades.h"
#include "calendarmain.h"
#include "chartcolor.h"
#include "chartsmain.h"
#include "controlpanel.h"
#include "edItormain.h"
#include "qelMain.h"
#include "qelabout.h"
#include "startup.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <ctime>

// Start-up in a build with the address sanitizer takes several times as
// long; a bound on its wall time grows with it.
#if defined(__SANITIZE_ADDRESS__)
constexpr int SlowBuildFactor = 5;
#else
// Other builds keep the bounds as written.
constexpr int SlowBuildFactor = 1;
#endif

class TestStartUp : public QObject {
    Q_OBJECT
private slots:
    void createsTheWindowSetAndLoadsItsFiles()
    {
        // Each test makes its own WorkDir and FrontEnd, so start-up runs afresh every time.
        WorkDir dir;
        FrontEnd frontEnd;
        // A clean start shows no message box.
        QCOMPARE(BoxTexts(), QStringList{});

        QStringList names;
        // The window set is compared by objectName, so the list below fixes both its members and
        // their order.
        for (QWidget *window : StartUp::WindowSet())
            names << window->objectName();
        QCOMPARE(names, (QStringList{"frmQEL5100", "frmControlPanel", "frmEditorMain", "frmQelAbout",
                                     "frmQelparam", "frmCalendar", "frmCalendarAbout", "frmChartsMain",
                                     "frmRollover", "frmChartsUpdate", "frmCalendarLoad", "frmFullReport",
                                     "frmTChart", "frmChartColor", "frmColorAbout"}));
        QCOMPARE(QApplication::applicationName(), QString("QEL-5100"));

        // Only the main window and the control panel are on screen.
        for (QWidget *window : StartUp::WindowSet())
            QCOMPARE(window->isVisible(), window == frmQEL5100 || window == frmControlPanel);
        // The main window starts maximised; the control panel starts enabled and stays on top.
        QVERIFY(frmQEL5100->isMaximized());
        QVERIFY(frmControlPanel->isEnabled());
        QVERIFY(frmControlPanel->windowFlags() & Qt::WindowStaysOnTopHint);
        // The panel's memo holds its design text.
        QCOMPARE(frmControlPanel->mmControlPanel->Lines(), TfrmControlPanel::DesignText);
        QCOMPARE(frmControlPanel->pnlTradingSignal->text(), QString("Weekly Trading Signal"));

        // The main window's own creation and first state.
        QCOMPARE(frmQEL5100->windowTitle(), QString(" Norvane Inc."));
        // The splitter is one pixel high, which the pane arithmetic below relies on.
        QCOMPARE(frmQEL5100->HSplitter->height(), 1);
        // The spacer follows the screen's width; on an 800-pixel-wide screen it is 280.
        QCOMPARE(frmQEL5100->ImgSpacer->width(), QGuiApplication::primaryScreen()->geometry().width() - 520);
        // The main pane starts with one empty line.
        QCOMPARE(frmQEL5100->mmQEL->Lines(), QStringList{""});
        QCOMPARE(frmQEL5100->mmQEL->Color(), MainPaneDesignColor);
        QCOMPARE(frmQEL5100->mmReport2->Color(), ReportPaneColor);
        // The maximised window (the offscreen screen is 800 x 800) is taller
        // than the design: the main pane keeps 505 and the second pane
        // fills what is left below the one-pixel splitter.
        QVERIFY(frmQEL5100->ClientHeight() > 30 + 505 + 1);
        // The main pane keeps 505, so the second pane starts at toolbar 30 + pane 505 + splitter 1
        // = 536.
        QCOMPARE(frmQEL5100->mmQEL->height(), 505);
        QCOMPARE(frmQEL5100->mmReport2->y(), 30 + 505 + 1);
        // The second pane's bottom edge meets the bottom of the client area.
        QCOMPARE(frmQEL5100->mmReport2->y() + frmQEL5100->mmReport2->height(), frmQEL5100->ClientHeight());
        // The tool bar is ticked, the second report is not, and Print is disabled until there is
        // something to print.
        QVERIFY(frmQEL5100->ToolBar1->isChecked());
        QVERIFY(!frmQEL5100->View2ndReport1->isChecked());
        QVERIFY(!frmQEL5100->Print1->isEnabled());
        QCOMPARE(frmQEL5100->tlbQEL->height(), 30);
        // The bevel starts at y 29, on the toolbar's last pixel row, since the toolbar is 30 high.
        QCOMPARE(frmQEL5100->Bevel1->geometry(), QRect(0, 29, 656, 2));
        QCOMPARE(frmQEL5100->imgLogo->toolTip(), QString("Control panel."));

        // The other windows' creation loads.
        QCOMPARE(frmEditorMain->mmWKY->Lines(), dir.readLines("BONDS.WWW"));
        // TCHART.TCH fills both the memo and the combo box. TicksPerPoint is 32 here;
        // namesOfTheInstallationMatchIgnoringCase gets 64 when QEL7300.EXE is also present.
        QCOMPARE(frmTChart->mmTChart->Lines(), dir.readLines("TCHART.TCH"));
        QCOMPARE(frmTChart->TicksPerPoint, 32);
        QCOMPARE(frmTChart->cbTChart->count(), 2);
        QCOMPARE(frmTChart->cbTChart->itemText(0), QString("2001     1"));
        // Entry 13 of the palette comes from the scheme file.
        QCOMPARE(ChartPalette[13], TColor(13000));
        // lstMonth is indexed from 0, so index 11 is December.
        QCOMPARE(frmCalendar->lstMonth[11]->item(0)->text(), QString("Note for DEC"));
        QCOMPARE(frmChartsMain->lstCharts->count(), 2);
        QCOMPARE(frmChartsMain->imgChart->PictureFile(), QString("globe.gif"));
        // The chart list and the image sit side by side at their design geometry.
        QCOMPARE(frmChartsMain->lstCharts->geometry(), QRect(0, 0, 40, 473));
        QCOMPARE(frmChartsMain->imgChart->geometry(), QRect(42, 3, 638, 467));
        QCOMPARE(frmQelAbout->imgAbout->PictureFile(), QString("About.bmp"));
    }

    void toolBarButtonsAndHints_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("hint");
        // Each toolbar child's x, width and tooltip. The two 7-pixel-wide buttons have no hint.
        const struct {
            const char *name;
            int x, width;
            const char *hint;
        } rows[] = {
            {"spEditor", 0, 25, "Price file editor."},       {"spParams", 25, 25, "Params panel."},
            {"spSignals", 50, 25, "Signals plotter."},       {"spCharts", 75, 25, "Historical charts."},
            {"spCalendar", 100, 25, "Calendar."},            {"spControlPanel", 125, 25, "Control panel."},
            {"spSecondReport", 150, 25, "Split screen."},    {"SpeedButton8", 175, 7, ""},
            {"spMainWindow", 182, 25, "Color main window."}, {"spSecandaryWindow", 207, 25, "Color secondary window."},
            {"spFloatingWindow", 232, 25, "Color floating window."}, {"SpeedButton9", 257, 7, ""},
            {"bbDetail", 264, 25, "Detail Report."},         {"bbSummary", 289, 25, "Summary report."},
            {"bbProfit", 314, 25, "Profit report."},         {"bbMultiple", 339, 25, "Muultiple trades."},
            {"bbStopLoss", 364, 25, "Stop loss report."},    {"bbSideways", 389, 25, "Sideways report."},
            {"bbTrades", 414, 25, "Algorithm trades."},      {"bbYearly", 439, 25, "Yearly report."},
        };
        // Each row is named after its button, so a failure names the button.
        for (const auto &row : rows)
            QTest::newRow(row.name) << QString(row.name) << row.x << row.width << QString(row.hint);
    }
    void toolBarButtonsAndHints()
    {
        QFETCH(QString, name);
        QFETCH(int, x);
        QFETCH(int, width);
        QFETCH(QString, hint);
        WorkDir dir;
        FrontEnd frontEnd;
        // findChild searches all descendants; a name that is not found fails at the QVERIFY below.
        auto *button = frmQEL5100->tlbQEL->findChild<QWidget *>(name);
        QVERIFY(button);
        // Every button sits at y 2 and is 25 high.
        QCOMPARE(button->geometry(), QRect(x, 2, width, 25));
        QCOMPARE(button->toolTip(), hint);
    }

    void mainMenu()
    {
        WorkDir dir;
        FrontEnd frontEnd;
        // Each menu with its items: caption, and for the ticked or disabled
        // ones a mark ("+" ticked, "-" tickable but clear, "x" disabled).
        const QList<QPair<QString, QStringList>> expected{
            {"&File", {"&Open", "Print x", "E&xit"}},
            {"&Reports",
             {"Detail Report", "Profit Report", "Trade Summary", "Multiple Trades ", "Stop Loss ", "Sideways Market",
              "Algorithm Trades", "Yearly Profit ", "Clear Screen"}},
            {"&Tools", {"Editor", "Params", "Signals", "Charts", "Calendar"}},
            {"&View", {"Tool Bar +", "Control Panel", "Second Report -"}},
            {"&Color", {"Main window", "Secondary window", "Floating window"}},
            {"&Help", {"Fast Start", "Contents", "About"}},
        };
        // Builds one text per item with the marks described above, so one list comparison checks
        // captions, ticks and enabled state together.
        auto describe = [](QAction *item) {
            QString text = item->text();
            if (item->isCheckable())
                text += item->isChecked() ? " +" : " -";
            if (!item->isEnabled())
                text += " x";
            return text;
        };
        QList<QPair<QString, QStringList>> menus;
        // Walks the menu bar in order; comparing the lists of pairs checks the order of menus and
        // items as well.
        for (QAction *menu : frmQEL5100->menuBar()->actions()) {
            QStringList items;
            for (QAction *item : menu->menu()->actions())
                items << describe(item);
            menus.append({menu->text(), items});
        }
        QCOMPARE(menus, expected);
        QStringList detail;
        // DetailReport1's own actions are its three versions.
        for (QAction *item : frmQEL5100->DetailReport1->actions())
            detail << describe(item);
        QCOMPARE(detail, (QStringList{"Short Version", "Full Version", "Max Version"}));
    }

    // F10 opens the first enabled menu of every window with a menu bar,
    // whichever control has the keyboard.
    void f10OpensTheFirstEnabledMenu()
    {
        WorkDir dir;
        FrontEnd frontEnd;
        QStringList windows;
        for (QWidget *window : StartUp::WindowSet()) {
            // Windows without a menu bar are skipped; the final list shows which windows have one.
            auto *bar = window->findChild<QMenuBar *>();
            if (!bar)
                continue;
            windows << window->objectName();
            window->show();
            window->activateWindow();
            // The window is activated first; the key then goes to its focus widget, or to the
            // window itself when nothing has focus.
            QVERIFY(QTest::qWaitForWindowActive(window));
            QList<QAction *> titles = bar->actions();
            // Each window is tried twice: with its first title enabled, then disabled, when F10
            // must open the second.
            for (bool firstDisabled : {false, true}) {
                titles.first()->setEnabled(!firstDisabled);
                QWidget *focus = window->focusWidget() ? window->focusWidget() : window;
                QTest::keyClick(focus, Qt::Key_F10);
                QAction *opened = titles.at(firstDisabled ? 1 : 0);
                // QTRY because the popup opens through queued events; the window's name is printed
                // if it never does.
                QTRY_VERIFY2(QApplication::activePopupWidget() == opened->menu(), qPrintable(window->objectName()));
                QCOMPARE(bar->activeAction(), opened);
                // Escape closes the popup before the next round.
                QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
                QTRY_VERIFY(!QApplication::activePopupWidget());
            }
            // Re-enabled so the window is left as it was found.
            titles.first()->setEnabled(true);
        }
        QCOMPARE(windows, (QStringList{"frmQEL5100", "frmEditorMain", "frmQelparam", "frmCalendar", "frmChartsMain",
                                       "frmTChart", "frmChartColor"}));
    }

    void missingFileIsReportedAndStartUpGoesOn_data()
    {
        QTest::addColumn<QString>("missing");
        // One row per file that start-up loads.
        for (const char *name : {"Splash.bmp", "BONDS.WWW", "About.bmp", "CALENDAR.MAR", "CHARTS.LST", "globe.gif",
                                 "TCHART.TCH", "SCHEME1.PAL"})
            QTest::newRow(name) << QString(name);
    }
    void missingFileIsReportedAndStartUpGoesOn()
    {
        QFETCH(QString, missing);
        WorkDir dir;
        // The file is removed before FrontEnd is built, so start-up meets its absence.
        dir.remove(missing);
        FrontEnd frontEnd;
        // Exactly one box, an error naming the missing file, and start-up still builds all 15
        // windows.
        QCOMPARE(Dialogs::Shown().size(), 1);
        QCOMPARE(Dialogs::Shown().first().type, BoxType::Error);
        QVERIFY2(BoxTexts().first().contains(missing), qPrintable(BoxTexts().first()));
        QCOMPARE(StartUp::WindowSet().size(), 15);
        QVERIFY(frmQEL5100->isVisible());
        // The control panel is on screen from start-up, also when the about
        // box's picture is missing.
        QVERIFY(frmControlPanel->isVisible());
        if (missing == "CALENDAR.MAR") {
            // A missing CALENDAR.MAR costs no month its one note, so loading goes on across the
            // failed file.
            QCOMPARE(frmCalendar->lstMonth[1]->count(), 1);   // February was loaded before
            QCOMPARE(frmCalendar->lstMonth[3]->count(), 1);   // April was loaded after it
        }
        if (missing == "TCHART.TCH") {
            // Without the chart file, TicksPerPoint stays 0 and the combo box keeps one item.
            QCOMPARE(frmTChart->TicksPerPoint, 0);
            QCOMPARE(frmTChart->cbTChart->count(), 1);
        }
    }

    void damagedSchemeFileIsReported()
    {
        WorkDir dir;
        // 14 lines of "255", one made non-numeric.
        QStringList scheme(14, "255");
        scheme[5] = "red";
        dir.writeLines("SCHEME1.PAL", scheme);
        // The palette entry is preset so that an unchanged 77 shows the scheme was not applied.
        ChartPalette[0] = 77;
        FrontEnd frontEnd;
        QCOMPARE(Dialogs::Shown().size(), 1);
        // The box names the value that did not convert.
        QVERIFY(BoxTexts().first().contains("red"));
        QCOMPARE(ChartPalette[0], TColor(77));   // a damaged scheme changes no colour
    }

    void missingComponentFileDisablesThePanel_data()
    {
        QTest::addColumn<QString>("missing");
        // One row removes the first component file, the other the last.
        QTest::newRow("first") << "WPA.DLL";
        QTest::newRow("last") << "WPK.DLL";
    }
    void missingComponentFileDisablesThePanel()
    {
        QFETCH(QString, missing);
        WorkDir dir;
        dir.writeFakePrograms();
        dir.remove(missing);
        FrontEnd frontEnd;
        // A missing component file shows no box; the panel is on screen but disabled.
        QCOMPARE(BoxTexts(), QStringList{});
        QVERIFY(frmControlPanel->isVisible());
        QVERIFY(!frmControlPanel->isEnabled());
        // A click on the disabled MVR button does nothing: the stage stays ' ' and the panel keeps
        // its design caption.
        QTest::mouseClick(frmControlPanel->btnMVR, Qt::LeftButton);
        QCOMPARE(frmQEL5100->Runs.ProcessStage, QChar(' '));
        QCOMPARE(frmControlPanel->pnlTradingSignal->text(), QString("Weekly Trading Signal"));
        // Putting the file back changes nothing until the next start.
        dir.writeBytes(missing, QByteArray());
        QVERIFY(!frmControlPanel->isEnabled());
        // The disabled panel can still be hidden and shown.
        frmQEL5100->ControlPanel1->trigger();
        QVERIFY(!frmControlPanel->isVisible());
        frmQEL5100->spControlPanel->click();
        QVERIFY(frmControlPanel->isVisible());
    }

    void namesOfTheInstallationMatchIgnoringCase()
    {
        WorkDir dir;
        // Every name is replaced by the same name in the other case; start-up still finds them
        // all, so no box appears and the panel is enabled.
        dir.remove("WPC.DLL");
        dir.writeBytes("wpc.dll", QByteArray());
        dir.remove("Splash.bmp");
        dir.writePicture("SPLASH.BMP", "splash");
        dir.remove("QEL5100.EXE");
        dir.writeBytes("qel5100.exe", QByteArray());
        // Adding QEL7300.EXE next to the renamed QEL5100.EXE.
        dir.writeBytes("QEL7300.EXE", QByteArray());
        FrontEnd frontEnd;
        QCOMPARE(BoxTexts(), QStringList{});
        QVERIFY(frmControlPanel->isEnabled());
        QCOMPARE(frmTChart->TicksPerPoint, 64);   // the T-Note edition wins when both are there
    }

    void splashTimeCountsFromBeforeTheSplash()
    {
        WorkDir dir;
        QElapsedTimer clock;
        clock.start();
        // The argument is the splash time in milliseconds; start-up lasts at least that long,
        // counted from before FrontEnd is built.
        FrontEnd frontEnd(300);
        QVERIFY(clock.elapsed() >= 300);
        // The upper bound grows with SlowBuildFactor under the address sanitizer.
        QVERIFY2(clock.elapsed() < 3000 * SlowBuildFactor, qPrintable(QString::number(clock.elapsed())));
        // The splash is gone by the time the front end is built.
        for (QWidget *window : QApplication::topLevelWidgets())
            QVERIFY(window->objectName() != "frmQelplash");
    }

    void splashWaitLeavesTheProcessorFree()
    {
        WorkDir dir;
        // std::clock counts the process's processor time, not wall time.
        auto processMilliseconds = [] { return 1000.0 * double(std::clock()) / CLOCKS_PER_SEC; };
        // The processor time of start-up's own work, without a wait.
        double start = processMilliseconds();
        { FrontEnd frontEnd(0); }
        // A front end with no wait gives the processor time of start-up's own work.
        const double work = processMilliseconds() - start;

        constexpr int splashMilliseconds = 1500;
        QElapsedTimer clock;
        clock.start();
        start = processMilliseconds();
        { FrontEnd frontEnd(splashMilliseconds); }
        // The wait's processor time, less that of the work, must stay under a quarter of 1500 ms,
        // that is 375 ms.
        const double waiting = processMilliseconds() - start - work;
        QVERIFY(clock.elapsed() >= splashMilliseconds);
        QVERIFY2(waiting < splashMilliseconds / 4.0, qPrintable(QString::number(waiting)));
    }
};

QEL_TEST_MAIN(TestStartUp)
#include "tst_startup.moc"
