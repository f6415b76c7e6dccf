// The weekly runs from the control panel, with stand-in programs written as
// scripts: the run order, the messages, the signal, the feedback and the
// failures.
#include "fixture.h"
#include "testmain.h"

#include "CTrades.h"
#include "controlpanel.h"
#include "fullreport.h"
#include "qelMain.h"
#include "startup.h"

#include <QComboBox>
#include <QPushButton>

namespace {
// Expected panel lines for an MVR run: a blank line, then the OK line. They match what a script
// printing '\r\n Process MVR ran OK.\r\n' into its message file leaves once the file is read back.
const QStringList MvrLines{"", " Process MVR ran OK."};
const QStringList Kq4Lines{"", " Process KQ4 ran OK."};
// PXD's lines start with text rather than a blank. After MVR and KQ4 have run, the system run
// leaves only these lines, so it replaces the panel's text instead of appending to it.
const QStringList PxdLines{" Stand-in system run.", " Process PXD ran OK."};

// A left click both shows the mouse-press feedback and starts the run. Tests that need a right
// click or a key call QTest directly.
void press(QPushButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}
} // namespace

// Every test creates its WorkDir before its FrontEnd, so the front end is destroyed first and its
// windows are gone before the directory goes.
class TestRunControl : public QObject {
    Q_OBJECT
private slots:
    // The full week: MVR, then KQ4, then the system run. The checks cover panel text, stage,
    // picture and caption after each step, then the report windows the system run fills.
    void weeklyRunInOrder()
    {
        WorkDir dir;
        dir.writeFakePrograms();
        FrontEnd frontEnd;
        TfrmControlPanel *panel = frmControlPanel;

        press(panel->btnMVR);
        QCOMPARE(panel->mmControlPanel->Lines(), MvrLines);
        // The absent message file shows that it was read into the panel and then removed.
        QVERIFY(!dir.exists("MESSAGES.MVR"));
        QCOMPARE(frmQEL5100->Runs.ProcessStage, QChar('A'));
        QCOMPARE(panel->imgControlPanel->PictureFile(), QString("MVR.BMP"));
        QCOMPARE(panel->pnlTradingSignal->text(), QString("Creating Main Indicators"));
        // The wait cursor set for the run has been taken off again.
        QVERIFY(!QApplication::overrideCursor());

        press(panel->btnKQ4);
        // KQ4 appends rather than replaces: a lone " " separator, then its own lines. The panel
        // holds five lines: "", " Process MVR ran OK.", " ", "", " Process KQ4 ran OK.".
        QCOMPARE(panel->mmControlPanel->Lines(), MvrLines + QStringList{" "} + Kq4Lines);
        QVERIFY(!dir.exists("MESSAGES.KQ4"));
        // The stage is ' ' after KQ4 just as it is before any run, so the stage alone cannot tell
        // "never ran" from "KQ4 done".
        QCOMPARE(frmQEL5100->Runs.ProcessStage, QChar(' '));
        QCOMPARE(panel->imgControlPanel->PictureFile(), QString("KQ4.BMP"));
        QCOMPARE(panel->pnlTradingSignal->text(), QString("Creating Chaos Indicators"));

        // The panel is hidden first so the visibility check below proves that the system run shows
        // it again.
        panel->hide();
        press(panel->btnQEL);
        // No box appears, because the signal line the default scripts write parses cleanly.
        QCOMPARE(BoxTexts(), QStringList{});
        QCOMPARE(panel->mmControlPanel->Lines(), PxdLines);
        QVERIFY(!dir.exists("MESSAGES.PXD"));
        QVERIFY(dir.exists("SIGNAL.PXD"));
        QCOMPARE(panel->imgControlPanel->PictureFile(), QString("BUY.BMP"));
        // The key 05JAN01 becomes "05 January 2001": the month is spelled out and the two-digit
        // year gains its century.
        QCOMPARE(panel->pnlTradingSignal->text(), QString("Signal for:  05 January 2001"));
        QVERIFY(panel->isVisible());   // shown again by the run
        QCOMPARE(frmQEL5100->Runs.SignalDateKey, QString("05JAN01"));
        // Code GL gives BUY.BMP above. An unknown code keeps PXD.BMP instead, as
        // unknownSignalCodeKeepsTheRunPicture shows.
        QCOMPARE(frmQEL5100->Runs.SignalCode, QString("GL"));

        // After the signal, the main pane holds SUM.REP, the chart holds TCHART.TCH and the full
        // report window shows STP.REP.
        QCOMPARE(frmQEL5100->windowTitle(), QString(" Profit Summary Report"));
        QCOMPARE(frmQEL5100->Report.MainPaneTitle, QString(" Profit Summary Report"));
        QCOMPARE(frmQEL5100->mmQEL->Lines(), dir.readLines("SUM.REP"));
        QCOMPARE(frmQEL5100->mmQEL->Color(), ReportPaneColor);
        QCOMPARE(frmQEL5100->mmQEL->GetScrollBars(), ScrollBars::Vertical);
        QCOMPARE(frmTChart->mmTChart->Lines(), dir.readLines("TCHART.TCH"));
        QCOMPARE(frmTChart->cbTChart->count(), 2);   // the year list is not rebuilt

        QVERIFY(frmFullReport->isVisible());
        QCOMPARE(frmFullReport->windowTitle(), QString(" Check the Stop Loss Report"));
        QCOMPARE(frmFullReport->mmFullReport->Lines(), dir.readLines("STP.REP"));
        QVERIFY(!QApplication::overrideCursor());

        // The system run may be repeated, and it uses the main pane whichever is active.
        frmQEL5100->Report.ActivePane = 1;
        // With pane 1 active and the colour command applied, the rerun still loads nothing into
        // mmReport2. mmQEL ends at clWhite rather than the ReportPaneColor the first run gave it.
        frmQEL5100->ChangeColor1Click();
        press(panel->btnQEL);
        QCOMPARE(BoxTexts(), QStringList{});
        QCOMPARE(frmQEL5100->mmQEL->Color(), clWhite);
        QCOMPARE(frmQEL5100->mmReport2->Lines(), QStringList{});
    }

    void runOrderIsEnforced()
    {
        WorkDir dir;
        dir.writeFakePrograms();
        // This KQ4 script also appends one line to KQ4.RAN per launch, so the line count says how
        // many times KQ4 really ran.
        dir.writeScript("KQ4.DLL", "printf '\\r\\n Process KQ4 ran OK.\\r\\n' > MESSAGES.KQ4\nprintf 'x\\r\\n' >> KQ4.RAN");
        FrontEnd frontEnd;
        TfrmControlPanel *panel = frmControlPanel;
        const QString mvrFirst = "You must execute process \"MVR\" first.";
        const QString kq4Also = "You must execute process \"KQ4\" also.";

        press(panel->btnKQ4);
        // A refused run shows a warning with OK only, launches nothing and leaves the panel's
        // design text.
        QCOMPARE(BoxTexts(), QStringList{mvrFirst});
        QCOMPARE(Dialogs::Shown().last().type, BoxType::Warning);
        QCOMPARE(Dialogs::Shown().last().buttons, int(btnOk));
        QVERIFY(!dir.exists("KQ4.RAN"));
        QCOMPARE(panel->mmControlPanel->Lines(), TfrmControlPanel::DesignText);

        press(panel->btnMVR);
        // With MVR done but not KQ4, the system run is refused with the second warning. Neither
        // its message file nor its report appears.
        press(panel->btnQEL);
        QCOMPARE(BoxTexts(), (QStringList{mvrFirst, kq4Also}));
        QVERIFY(!dir.exists("MESSAGES.PXD") && !dir.exists("SUM.REP"));
        QCOMPARE(panel->mmControlPanel->Lines(), MvrLines);
        // The mouse-down feedback still shows for the refused run.
        QCOMPARE(panel->imgControlPanel->PictureFile(), QString("PXD.BMP"));
        QCOMPARE(panel->pnlTradingSignal->text(), QString("Running the QEL-5100 System"));

        // The first KQ4 runs and resets the stage to ' '. The second is then refused with the MVR
        // warning, giving three boxes and a single line in KQ4.RAN.
        press(panel->btnKQ4);
        press(panel->btnKQ4);
        QCOMPARE(BoxTexts().size(), 3);
        QCOMPARE(BoxTexts().last(), mvrFirst);
        QCOMPARE(dir.readLines("KQ4.RAN").size(), 1);
        // KQ4's feedback shows after the first MVR click, even when refused.
        QCOMPARE(panel->pnlTradingSignal->text(), QString("Creating Chaos Indicators"));

        // A fresh MVR run allows KQ4 once more: no new box, and KQ4.RAN grows to two lines.
        press(panel->btnMVR);
        press(panel->btnKQ4);
        QCOMPARE(BoxTexts().size(), 3);
        QCOMPARE(dir.readLines("KQ4.RAN").size(), 2);
    }

    void feedbackComesFromTheMousePressAlone()
    {
        WorkDir dir;
        dir.writeFakePrograms();
        FrontEnd frontEnd;
        TfrmControlPanel *panel = frmControlPanel;

        // KQ4 gives no feedback before the MVR button was ever clicked.
        QTest::mouseClick(panel->btnKQ4, Qt::RightButton);
        // The caption still shows its starting text, so no feedback was drawn.
        QCOMPARE(panel->pnlTradingSignal->text(), QString("Weekly Trading Signal"));
        QCOMPARE(BoxTexts(), QStringList{});

        // A right-button press shows the feedback but starts nothing.
        QTest::mouseClick(panel->btnMVR, Qt::RightButton);
        // The right button draws MVR's caption and picture. The stage and panel text show that no
        // run began.
        QCOMPARE(panel->pnlTradingSignal->text(), QString("Creating Main Indicators"));
        QCOMPARE(panel->imgControlPanel->PictureFile(), QString("MVR.BMP"));
        QCOMPARE(frmQEL5100->Runs.ProcessStage, QChar(' '));
        QCOMPARE(panel->mmControlPanel->Lines(), TfrmControlPanel::DesignText);

        // From the keyboard the run starts without the feedback.
        panel->pnlTradingSignal->setText("untouched");
        panel->btnMVR->setFocus();
        QTest::keyClick(panel->btnMVR, Qt::Key_Space);
        QCOMPARE(frmQEL5100->Runs.ProcessStage, QChar('A'));
        QCOMPARE(panel->mmControlPanel->Lines(), MvrLines);
        QCOMPARE(panel->pnlTradingSignal->text(), QString("untouched"));
        // IndicatorsStarted is 'A' although the keyboard path drew no feedback at all.
        QCOMPARE(panel->IndicatorsStarted, QChar('A'));
        // Enter on a focused run button starts its run too.
        panel->btnKQ4->setFocus();
        QTest::keyClick(panel->btnKQ4, Qt::Key_Return);
        QCOMPARE(frmQEL5100->Runs.ProcessStage, QChar(' '));
        QCOMPARE(panel->mmControlPanel->Lines(), MvrLines + QStringList{" "} + Kq4Lines);
        QCOMPARE(panel->pnlTradingSignal->text(), QString("untouched"));
        // Enter elsewhere in the panel starts nothing.
        panel->mmControlPanel->setFocus();
        QTest::keyClick(panel->mmControlPanel, Qt::Key_Return);
        // The picture is still the KQ4.BMP the keyboard-started KQ4 run loaded, and no box
        // appeared, so Return in the memo launched nothing.
        QCOMPARE(panel->imgControlPanel->PictureFile(), QString("KQ4.BMP"));
        QCOMPARE(BoxTexts(), QStringList{});
    }

    void missingRunPictureIsReportedOnceThePressIsOver()
    {
        WorkDir dir;
        dir.writeFakePrograms();
        dir.remove("MVR.BMP");
        FrontEnd frontEnd;
        QPushButton *button = frmControlPanel->btnMVR;

        frmControlPanel->activateWindow();
        // The press and release below are sent to an active window.
        QVERIFY(QTest::qWaitForWindowActive(frmControlPanel));
        QTest::mousePress(button, Qt::LeftButton);
        // The wait lets the event loop handle anything queued by the press while the button is
        // still held down.
        QTest::qWait(60);
        QCOMPARE(BoxTexts(), QStringList{});   // no box while the button is held
        QVERIFY(button->isDown());
        QTest::mouseRelease(button, Qt::LeftButton);
        // The click's run meets the same missing picture; the press's box follows.
        QTRY_COMPARE(BoxTexts().size(), 2);
        QVERIFY(BoxTexts().at(1).contains("MVR.BMP"));
        QVERIFY(!button->isDown());
        QCOMPARE(frmQEL5100->Runs.ProcessStage, QChar('A'));
    }

    void programThatCannotStart()
    {
        WorkDir dir;
        dir.writeFakePrograms();
        dir.remove("PXD.DLL");
        FrontEnd frontEnd;
        TfrmControlPanel *panel = frmControlPanel;
        // The seeded panel text and the leftover message file show that a failed launch neither
        // clears the panel nor reads old messages.
        panel->mmControlPanel->SetLines({"earlier messages"});
        dir.writeLines("MESSAGES.PXD", {"left from before"});

        press(panel->btnQEL);
        QCOMPARE(BoxTexts(), QStringList{"Failed to excecute program PXD.DLL. Error Code 2"});
        QCOMPARE(Dialogs::Shown().first().type, BoxType::Error);
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(panel->imgControlPanel->PictureFile(), QString("PXD.BMP"));
        QCOMPARE(panel->mmControlPanel->Lines(), QStringList{"earlier messages"});
        QVERIFY(dir.exists("MESSAGES.PXD"));   // not read, so not deleted
        // The title keeps its starting value, so no report was loaded.
        QCOMPARE(frmQEL5100->windowTitle(), QString(" Norvane Inc."));

        // MVR's stage is set before the launch and stands after a failure.
        dir.remove("MVR.DLL");
        press(panel->btnMVR);
        QCOMPARE(BoxTexts().last(), QString("Failed to excecute program MVR.DLL. Error Code 2"));
        QCOMPARE(frmQEL5100->Runs.ProcessStage, QChar('A'));
    }

    void missingMessageFileEndsTheRunThere()
    {
        WorkDir dir;
        dir.writeFakePrograms();
        // This MVR script exits 0 without writing MESSAGES.MVR. The run ends at the read: one box
        // naming the file, design text kept, stage already 'A'.
        dir.writeScript("MVR.DLL", "exit 0");
        FrontEnd frontEnd;
        press(frmControlPanel->btnMVR);
        QCOMPARE(BoxTexts().size(), 1);
        QVERIFY(BoxTexts().first().contains("MESSAGES.MVR"));
        QCOMPARE(frmControlPanel->mmControlPanel->Lines(), TfrmControlPanel::DesignText);
        QCOMPARE(frmQEL5100->Runs.ProcessStage, QChar('A'));
    }

    // A program that fails: the line that says how it ended and its
    // standard error follow its messages, or stand in their place with the
    // error box when it left no message file. Status 0 shows nothing more.
    void failedProgramIsReported_data()
    {
        QTest::addColumn<QString>("run");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("box");

        // `messages` writes MVR's OK lines. `fatal` writes one line to standard error and exits
        // 255. `report` is what should follow in the panel: the status line, then each
        // standard-error line.
        const QString messages = "printf '\\r\\n Process MVR ran OK.\\r\\n' > MESSAGES.MVR\n";
        const QString fatal = "echo 'MVR: file error 30 on close of MESSAGES.MVR' >&2\nexit 255";
        const QStringList report{" MVR.DLL ended with status 255.", "MVR: file error 30 on close of MESSAGES.MVR"};
        QTest::newRow("MVR 255") << "MVR" << messages + fatal << MvrLines + report << "";
        // With no message file, the box names MESSAGES.MVR and the report lines alone fill the
        // panel.
        QTest::newRow("MVR 255, no message file") << "MVR" << fatal << report << "MESSAGES.MVR";
        // Exit status 0 hides standard error completely; only the messages show.
        QTest::newRow("MVR 0 with standard error") << "MVR" << messages + "echo 'warning' >&2" << MvrLines << "";
        // kill -9 $$ ends the script's own shell, so the run reports signal 9. The standard-error
        // text has no final newline but still shows as its own line.
        QTest::newRow("KQ4 killed")
            << "KQ4" << "printf '\\r\\n Process KQ4 ran OK.\\r\\n' > MESSAGES.KQ4\nprintf 'KQ4: dying' >&2\nkill -9 $$"
            << MvrLines + QStringList{" "} + Kq4Lines
                   + QStringList{" KQ4.DLL was ended by signal 9 (Killed).", "KQ4: dying"}
            << "";
        // Even with no message file, KQ4 still adds the " " separator before its signal-11 line.
        // No standard-error line follows because the script wrote none.
        QTest::newRow("KQ4 killed, no message file")
            << "KQ4" << "kill -SEGV $$"
            << MvrLines + QStringList{" ", " KQ4.DLL was ended by signal 11 (Segmentation fault)."} << "MESSAGES.KQ4";
    }
    void failedProgramIsReported()
    {
        QFETCH(QString, run);
        QFETCH(QString, script);
        QFETCH(QStringList, lines);
        QFETCH(QString, box);
        WorkDir dir;
        dir.writeFakePrograms();
        dir.writeScript(run + ".DLL", script);
        FrontEnd frontEnd;
        TfrmControlPanel *panel = frmControlPanel;
        // MVR always runs first, because KQ4 is refused without it. In the MVR rows it is the run
        // under test.
        press(panel->btnMVR);
        if (run == "KQ4")
            press(panel->btnKQ4);
        QCOMPARE(panel->mmControlPanel->Lines(), lines);
        QCOMPARE(panel->mmControlPanel->lineWrapMode(), QPlainTextEdit::WidgetWidth);   // long lines in sight
        // A box is expected only in the rows whose program left no message file.
        QCOMPARE(BoxTexts().size(), box.isEmpty() ? 0 : 1);
        if (!box.isEmpty())
            QVERIFY2(BoxTexts().first().contains(box), qPrintable(BoxTexts().first()));
        QVERIFY(!QApplication::overrideCursor());
    }

    void signalLineThatCannotBeRead_data()
    {
        QTest::addColumn<QString>("signalLine");
        // The year part "XX" is not a number.
        QTest::newRow("year not a number") << "GL              05JANXX";
        // The date part stops at "05JAN", so there is no year to read.
        QTest::newRow("short line") << "GL       05JAN";
        QTest::newRow("empty line") << "";
    }
    void signalLineThatCannotBeRead()
    {
        QFETCH(QString, signalLine);
        WorkDir dir;
        // writeFakePrograms takes the signal line the scripts write in place of the default one.
        dir.writeFakePrograms(signalLine);
        FrontEnd frontEnd;
        press(frmControlPanel->btnQEL);
        QCOMPARE(BoxTexts().size(), 1);
        QVERIFY2(BoxTexts().first().contains("is not a valid integer value"), qPrintable(BoxTexts().first()));
        // The steps before the date stand ...
        QCOMPARE(frmControlPanel->mmControlPanel->Lines(), PxdLines);
        QVERIFY(!dir.exists("MESSAGES.PXD"));
        // The messages and the main report were handled before the date was parsed, so they stand.
        QCOMPARE(frmQEL5100->windowTitle(), QString(" Profit Summary Report"));
        // ... the later ones are not done.
        QCOMPARE(frmQEL5100->Runs.SignalDateKey, QString());
        QCOMPARE(frmControlPanel->imgControlPanel->PictureFile(), QString("PXD.BMP"));
        QVERIFY(!frmFullReport->isVisible());
        QCOMPARE(frmControlPanel->pnlTradingSignal->text(), QString("Running the QEL-5100 System"));
    }

    void unknownSignalCodeKeepsTheRunPicture()
    {
        WorkDir dir;
        // Lowercase "gl" does not match GL, so the picture stays PXD.BMP. The date still reads:
        // 12MAR26 gives "12 March 2026", while 01 gave 2001 earlier.
        dir.writeFakePrograms("gl              12MAR26");
        FrontEnd frontEnd;
        press(frmControlPanel->btnQEL);
        QCOMPARE(BoxTexts(), QStringList{});
        QCOMPARE(frmControlPanel->imgControlPanel->PictureFile(), QString("PXD.BMP"));
        QCOMPARE(frmControlPanel->pnlTradingSignal->text(), QString("Signal for:  12 March 2026"));

        // A month that is not one of the twelve is shown as it stands, even
        // when it looks like markup: the caption is text, never rich text.
        dir.writeFakePrograms("GS              12<u>26");
        press(frmControlPanel->btnQEL);
        TPanel *caption = frmControlPanel->pnlTradingSignal;
        // The unknown month "<u>" appears literally between the day and the year.
        QCOMPARE(caption->text(), QString("Signal for:  12 <u> 2026"));
        // The caption's size hint is at least as wide as its full text, so the whole caption can
        // be shown.
        QVERIFY(caption->sizeHint().width() >= QFontMetrics(caption->font()).horizontalAdvance(caption->text()));
    }

    void panelHidesItself()
    {
        WorkDir dir;
        FrontEnd frontEnd;
        // The Escape key is not one of the ways to hide it.
        QTest::keyClick(frmControlPanel, Qt::Key_Escape);
        QTest::keyClick(frmControlPanel->mmControlPanel, Qt::Key_Escape);
        QVERIFY(frmControlPanel->isVisible());
        // Clicking the picture is one way to hide the panel; close() below is another.
        QTest::mouseClick(frmControlPanel->imgControlPanel, Qt::LeftButton);
        QVERIFY(!frmControlPanel->isVisible());
        frmControlPanel->show();
        frmControlPanel->close();
        QVERIFY(!frmControlPanel->isVisible());
        QCOMPARE(StartUp::WindowSet().size(), 15);   // closing hides, never frees
    }
};

QEL_TEST_MAIN(TestRunControl)
#include "tst_runcontrol.moc"
