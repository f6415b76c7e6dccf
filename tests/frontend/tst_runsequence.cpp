// The order of the weekly runs and the steps of each, through a recording
// host: where each run stops on each error, and what stands before it.
#include "testmain.h"

#include "qelMain.h"
#include "logic/qelerror.h"

#include <QSet>

namespace {

// Records every call as "step argument"; files it does not hold, and
// programs named as failing, raise as the real ones do. A program ends as
// its outcome says (status 0 when it has none).
class RecordingHost : public RunHost {
public:
    // The calls a run makes, in order; each test compares this whole list with the steps it
    // expects.
    QStringList steps;
    // File name to its lines. A name missing here makes ReadLines and ShowSummaryReport raise, and
    // ReloadChart raises when TCHART.TCH is missing; each of them records its step first.
    QMap<QString, QStringList> files;
    // The program whose launch raises, after its "run" step is recorded; an empty name matches no
    // program a run launches.
    QString failingProgram;
    // Keyed by the program's file name with ".DLL"; value() gives a default ProgramOutcome for a
    // program not in the map.
    QMap<QString, ProgramOutcome> outcomes;

    void Warn(const QString &text) override { steps << "warn " + text; }
    void ShowRunPicture(const QString &picture) override { steps << "picture " + picture; }
    // The step is recorded before the throw, so a failed launch is still the last recorded step.
    ProgramOutcome RunProgram(const QString &program) override
    {
        steps << "run " + program;
        if (program == failingProgram)
            throw QelError("Failed to excecute program " + program + ". Error Code 2");
        return outcomes.value(program);
    }
    QStringList ReadLines(const QString &file) override
    {
        steps << "read " + file;
        if (!files.contains(file))
            throw QelError("Cannot open file \"" + file + "\".");
        return files.value(file);
    }
    void DeleteFile(const QString &file) override { steps << "delete " + file; }
    void SetMessages(const QStringList &lines) override { steps << "messages " + lines.join('|'); }
    void AppendMessages(const QStringList &lines) override { steps << "append " + lines.join('|'); }
    // Checks only that the file is held; its lines are not used.
    void ShowSummaryReport(const QString &file) override
    {
        steps << "summary " + file;
        if (!files.contains(file))
            throw QelError("Cannot open file \"" + file + "\".");
    }
    // The reload depends on TCHART.TCH alone, so removing that file makes this the step that
    // raises.
    void ReloadChart() override
    {
        steps << "chart";
        if (!files.contains("TCHART.TCH"))
            throw QelError("Cannot open file \"TCHART.TCH\".");
    }
    void ShowSignalCaption(const QString &caption) override { steps << "caption " + caption; }
    void OpenStopLossReport() override { steps << "stop-loss report"; }
    void ShowControlPanel() override { steps << "show panel"; }

    // Every file a run reads, less the missing ones.
    void HoldFiles(const QString &signalLine, const QStringList &missing)
    {
        // The signal line under test becomes the first line of SIGNAL.PXD. Each other file holds
        // one marker line that shows up in the recorded steps; for example, MESSAGES.MVR gives
        // "messages mvr".
        files = {{"MESSAGES.MVR", {"mvr"}}, {"MESSAGES.KQ4", {"kq4"}}, {"MESSAGES.PXD", {"pxd"}},
                 {"SIGNAL.PXD", {signalLine, "second line"}}, {"SUM.REP", {"sum"}}, {"TCHART.TCH", {"bar"}}};
        // QMap::remove on a name that is not held does nothing, so any name may be passed as
        // missing.
        for (const QString &file : missing)
            files.remove(file);
    }
};

// Runs the named run ("MVR", "KQ4" or "System"); true when an error ended
// it (the default handler shows it).
bool Run(RunSequence &runs, const QString &run)
{
    // Only QelError is caught; any other exception goes on to the test framework.
    try {
        if (run == "MVR")
            runs.RunMVR();
        else if (run == "KQ4")
            runs.RunKQ4();
        else
            runs.RunSystem();
    } catch (const QelError &) {
        // The steps recorded up to the throw stay in the host, where the test compares them.
        return true;
    }
    return false;
}

// A full MVR run: its message file's lines replace the messages ("messages"), then the file is
// deleted.
const QStringList MvrSteps{"picture MVR.BMP", "run MVR.DLL", "read MESSAGES.MVR", "messages mvr", "delete MESSAGES.MVR"};
// KQ4 appends instead of replacing. "append  " is "append " followed by lines that join to a
// single space, added before the file is read.
const QStringList Kq4Steps{"picture KQ4.BMP", "run KQ4.DLL", "append  ", "read MESSAGES.KQ4", "append kq4",
                           "delete MESSAGES.KQ4"};
// A full System run. The date 05JAN01 in the signal line becomes the caption's "05 January 2001",
// and the code GL leads to the BUY.BMP picture.
const QStringList SystemSteps{"picture PXD.BMP",   "run PXD.DLL",        "summary SUM.REP",
                              "read SIGNAL.PXD",   "chart",              "read MESSAGES.PXD",
                              "messages pxd",      "delete MESSAGES.PXD", "caption Signal for:  05 January 2001",
                              "picture BUY.BMP",   "stop-loss report",   "show panel"};

} // namespace

class TestRunSequence : public QObject {
    Q_OBJECT
private slots:
    // Columns: the ProcessStage character before the run, the run, the files removed, the first
    // line of SIGNAL.PXD, the program that fails to launch, the expected steps, the stage
    // afterwards and the expected SignalDateKey.
    void runs_data()
    {
        QTest::addColumn<QString>("stage");
        QTest::addColumn<QString>("run");
        QTest::addColumn<QStringList>("missing");
        QTest::addColumn<QString>("signal");
        QTest::addColumn<QString>("failing");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("stageAfter");
        QTest::addColumn<QString>("dateKey");

        // The signal code first, the date after the spaces; the "system" row shows this date kept
        // as SignalDateKey.
        const QString buy = "GL              05JAN01";
        // A stage of ' ' means MVR has not run; MVR sets it to 'A', and running it again keeps
        // 'A'.
        QTest::newRow("MVR at start") << " " << "MVR" << QStringList{} << buy << "" << MvrSteps << "A" << "";
        QTest::newRow("MVR again") << "A" << "MVR" << QStringList{} << buy << "" << MvrSteps << "A" << "";
        // With the stage not 'A', KQ4 only warns: no other step, and the stage is unchanged.
        QTest::newRow("KQ4 before MVR")
            << " " << "KQ4" << QStringList{} << buy << ""
            << QStringList{"warn You must execute process \"MVR\" first."} << " " << "";
        // A finished KQ4 puts the stage back to ' '.
        QTest::newRow("KQ4 after MVR") << "A" << "KQ4" << QStringList{} << buy << "" << Kq4Steps << " " << "";
        // A stage of 'A' means MVR ran without KQ4, so System only warns and leaves the stage as
        // it was.
        QTest::newRow("system between MVR and KQ4")
            << "A" << "System" << QStringList{} << buy << ""
            << QStringList{"warn You must execute process \"KQ4\" also."} << "A" << "";
        // Only a System run that gets through its caption sets SignalDateKey.
        QTest::newRow("system") << " " << "System" << QStringList{} << buy << "" << SystemSteps << " " << "05JAN01";

        // Errors end the run at their step; the stage set before the launch stands.
        QTest::newRow("MVR will not start")
            << " " << "MVR" << QStringList{} << buy << "MVR.DLL" << MvrSteps.mid(0, 2) << "A" << "";
        // mid(0, 3) ends at the read. It raises, so nothing is shown and the file is not deleted,
        // yet the stage is already 'A'.
        QTest::newRow("no MESSAGES.MVR")
            << " " << "MVR" << QStringList{"MESSAGES.MVR"} << buy << "" << MvrSteps.mid(0, 3) << "A" << "";
        // The stage is already back to ' ' although the run stopped at the read.
        QTest::newRow("no MESSAGES.KQ4")
            << "A" << "KQ4" << QStringList{"MESSAGES.KQ4"} << buy << "" << Kq4Steps.mid(0, 4) << " " << "";
        QTest::newRow("PXD will not start")
            << " " << "System" << QStringList{} << buy << "PXD.DLL" << SystemSteps.mid(0, 2) << " " << "";
        QTest::newRow("no SUM.REP")
            << " " << "System" << QStringList{"SUM.REP"} << buy << "" << SystemSteps.mid(0, 3) << " " << "";
        QTest::newRow("no SIGNAL.PXD")
            << " " << "System" << QStringList{"SIGNAL.PXD"} << buy << "" << SystemSteps.mid(0, 4) << " " << "";
        QTest::newRow("no TCHART.TCH")
            << " " << "System" << QStringList{"TCHART.TCH"} << buy << "" << SystemSteps.mid(0, 5) << " " << "";
        QTest::newRow("no MESSAGES.PXD")
            << " " << "System" << QStringList{"MESSAGES.PXD"} << buy << "" << SystemSteps.mid(0, 6) << " " << "";
        // Given only "GL", the run stops after deleting MESSAGES.PXD (8 steps). The caption is
        // never shown and no date key is kept.
        QTest::newRow("short signal line: the year does not convert")
            << " " << "System" << QStringList{} << "GL" << "" << SystemSteps.mid(0, 8) << " " << "";
        // mid(0, 9) ends at the caption. The XX code adds no picture step, so the stop-loss report
        // and panel follow directly, and the date key is still set.
        QTest::newRow("unknown code keeps the run picture")
            << " " << "System" << QStringList{} << "XX              05JAN01" << ""
            << SystemSteps.mid(0, 9) + QStringList{"stop-loss report", "show panel"} << " " << "05JAN01";
    }
    void runs()
    {
        QFETCH(QString, stage);
        QFETCH(QString, run);
        QFETCH(QStringList, missing);
        QFETCH(QString, signal);
        QFETCH(QString, failing);
        QFETCH(QStringList, steps);
        QFETCH(QString, stageAfter);
        QFETCH(QString, dateKey);

        RecordingHost host;
        host.failingProgram = failing;
        host.HoldFiles(signal, missing);
        RunSequence runs(host);
        // The stage is set directly, so each row can start from any point in the weekly order.
        runs.ProcessStage = stage.at(0);
        // The return value is not needed here: the steps and the state afterwards show where the
        // run stopped.
        Run(runs, run);
        QCOMPARE(host.steps, steps);
        QCOMPARE(runs.ProcessStage, stageAfter.at(0));
        // Rows with an empty dateKey check that a refused or failed run leaves SignalDateKey
        // empty.
        QCOMPARE(runs.SignalDateKey, dateKey);
    }

    // A program that failed: its report follows the message file's lines,
    // or stands in their place when a step up to the message file raises;
    // the run's steps are the same. Status 0 adds nothing.
    void failedProgramIsReported_data()
    {
        QTest::addColumn<QString>("run");
        QTest::addColumn<int>("status");
        // The signal number a killed program reports; 0 for a program that ended with a status.
        QTest::addColumn<int>("signal");
        QTest::addColumn<QStringList>("missing");
        QTest::addColumn<QString>("signalLine");
        QTest::addColumn<QStringList>("steps");

        const QString buy = "GL              05JAN01";
        // Expected report: a space, the status line, then the program's error output without its
        // final newline, joined by '|'.
        const QString mvr = " MVR.DLL ended with status 255.|MVR: file error 30";
        const QString kq4 = " KQ4.DLL was ended by signal 9 (Killed).|KQ4: file error 30";
        const QString pxd = " PXD.DLL ended with status 1.|PXD: file error 30";
        // Status 255: the file's lines are set first, the report is appended after them, and the
        // file is still deleted.
        QTest::newRow("MVR 255") << "MVR" << 255 << 0 << QStringList{} << buy
                                 << MvrSteps.mid(0, 4) + QStringList{"append " + mvr, "delete MESSAGES.MVR"};
        // The read raises, so the report is set as the messages instead, and no delete follows.
        QTest::newRow("MVR 255, no MESSAGES.MVR")
            << "MVR" << 255 << 0 << QStringList{"MESSAGES.MVR"} << buy
            << MvrSteps.mid(0, 3) + QStringList{"messages " + mvr};
        // Status 0 adds nothing, even with error output: the steps are those of a plain run.
        QTest::newRow("MVR 0 writes to standard error")
            << "MVR" << 0 << 0 << QStringList{} << buy << MvrSteps;
        QTest::newRow("KQ4 killed") << "KQ4" << 0 << 9 << QStringList{} << buy
                                    << Kq4Steps.mid(0, 5) + QStringList{"append " + kq4, "delete MESSAGES.KQ4"};
        QTest::newRow("KQ4 killed, no MESSAGES.KQ4")
            << "KQ4" << 0 << 9 << QStringList{"MESSAGES.KQ4"} << buy << Kq4Steps.mid(0, 4) + QStringList{"append " + kq4};
        // The report goes in right after "messages pxd" (index 6), and the run then goes on
        // unchanged.
        QTest::newRow("PXD 1") << "System" << 1 << 0 << QStringList{} << buy
                               << SystemSteps.mid(0, 7) + QStringList{"append " + pxd} + SystemSteps.mid(7);
        QTest::newRow("PXD 1, no SUM.REP") << "System" << 1 << 0 << QStringList{"SUM.REP"} << buy
                                           << SystemSteps.mid(0, 3) + QStringList{"messages " + pxd};
        QTest::newRow("PXD 1, no MESSAGES.PXD") << "System" << 1 << 0 << QStringList{"MESSAGES.PXD"} << buy
                                                << SystemSteps.mid(0, 6) + QStringList{"messages " + pxd};
        // The report is appended, MESSAGES.PXD is deleted (mid(7, 1)), and then the year
        // conversion raises.
        QTest::newRow("PXD 1, the year does not convert")
            << "System" << 1 << 0 << QStringList{} << "GL"
            << SystemSteps.mid(0, 7) + QStringList{"append " + pxd} + SystemSteps.mid(7, 1);
    }
    void failedProgramIsReported()
    {
        QFETCH(QString, run);
        QFETCH(int, status);
        QFETCH(int, signal);
        QFETCH(QStringList, missing);
        QFETCH(QString, signalLine);
        QFETCH(QStringList, steps);

        RecordingHost host;
        host.HoldFiles(signalLine, missing);
        // The System run launches PXD.DLL, so its outcome is filed under PXD.
        const QString program = run == "System" ? "PXD" : run;
        ProgramOutcome outcome;
        outcome.exitStatus = status;
        outcome.signalNumber = signal;
        // The error output ends in a newline; the expected report text shows it without that
        // newline.
        outcome.errorTail = program.toLatin1() + ": file error 30\n";
        host.outcomes[program + ".DLL"] = outcome;
        RunSequence runs(host);
        // KQ4 runs only from stage 'A'; the other runs start from ' '.
        runs.ProcessStage = run == "KQ4" ? QChar('A') : QChar(' ');
        const bool raised = Run(runs, run);
        QCOMPARE(host.steps, steps);
        // The error still goes on to the default handler.
        QCOMPARE(raised, !missing.isEmpty() || signalLine == "GL");
    }

    // A second System run on the same RunSequence repeats every step and takes the new signal.
    void systemRunMayRepeat()
    {
        RecordingHost host;
        // SUM.REP and TCHART.TCH only need to be held, so they have no lines.
        host.files = {{"MESSAGES.PXD", {"pxd"}}, {"SIGNAL.PXD", {"SS              17DEC60"}}, {"SUM.REP", {}},
                      {"TCHART.TCH", {}}};
        RunSequence runs(host);
        runs.RunSystem();
        host.steps.clear();
        runs.RunSystem();
        // The second run records as many steps as a first run, so nothing is skipped or doubled.
        QCOMPARE(host.steps.size(), SystemSteps.size());
        QVERIFY(host.steps.contains("caption Signal for:  17 December 1960"));
        // The code SS leads to the STAYXORT.BMP picture.
        QVERIFY(host.steps.contains("picture STAYXORT.BMP"));
        QCOMPARE(runs.SignalCode, QString("SS"));
    }
};

QEL_TEST_MAIN(TestRunSequence)
#include "tst_runsequence.moc"
