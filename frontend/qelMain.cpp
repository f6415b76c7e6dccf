/*
 * The main window: it builds its tool bar, menu and two stacked text panes, places them by hand on
 * every resize, and sends clicks to the report views, the view and colour toggles and the three
 * program runs. RunSequence carries out the runs through a RunHost, and MainRunHost is the host
 * that acts on this window, the control panel, the chart and the files. Report holds the shared
 * view state: the active pane, split view, tool bar shown, colour flags and titles. That state
 * decides which pane a report goes into and what the window's caption is. m_mainPaneHeight is
 * changed by splitter drags and by the split and tool-bar toggles, and each change is followed by
 * Relayout.
 */
#include "qelMain.h"

#include "CTrades.h"
#include "calendarmain.h"
#include "chartsmain.h"
#include "controlpanel.h"
#include "edItormain.h"
#include "fullreport.h"
#include "qelabout.h"
#include "qelparam.h"
#include "logic/signalline.h"
#include "logic/processstage.h"
#include "platform/dialogs.h"
#include "platform/errorhandler.h"
#include "platform/files.h"
#include "platform/helpviewer.h"
#include "platform/hourglass.h"
#include "platform/launcher.h"
#include "platform/menus.h"
#include "platform/textfiles.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTextBlock>
#include <QToolButton>

// The one main window, null until it is assigned.
TfrmQEL5100 *frmQEL5100 = nullptr;

// Pipe-separated label and pattern pairs: five filters, the last taking every file.
const QString TfrmQEL5100::OpenFilter = QStringLiteral(
    "Algorithms(*.alg)|*.alg|Headers(*.hdn)|*.hdn|Reports(*.rep)|*.rep|System(Bonds.*)|Bonds.*|All files(*.*)|*.*");

namespace {
// The tool bar's height in pixels: its buttons stand at y 2 and are 25 high, and Bevel1 lies along
// its bottom at y 29. Relayout and the pane-height functions count it only while the bar is shown.
constexpr int ToolBarHeight = 30;

// The design's sans-serif face at a pixel height; DesignFont gives it a sans-serif style hint, so
// a system without that family takes its own.
QFont SansSerif(int pixelHeight, bool bold = false)
{
    return DesignFont(QStringLiteral("MS Sans Serif"), pixelHeight, bold);
}

// The small pictures on the tool-bar buttons: a letter or two on a colour.
QIcon Glyph(const QString &text, QColor colour)
{
    // An 18 by 18 transparent square holding a 16 by 16 rounded box, edged in a darker shade of
    // the colour; a two-letter text such as "CP" is drawn at 8 pixels so that it fits, and a
    // single letter at 11.
    QPixmap pixmap(18, 18);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(colour);
    painter.setPen(colour.darker(160));
    painter.drawRoundedRect(1, 1, 16, 16, 3, 3);
    painter.setPen(Qt::white);
    QFont font = SansSerif(text.size() > 1 ? 8 : 11, true);
    painter.setFont(font);
    painter.drawText(QRect(1, 1, 16, 16), Qt::AlignCenter, text);
    return QIcon(pixmap);
}

QPixmap LogoPicture()
{
    // 50 by 22, the size imgLogo is placed at in the tool bar.
    QPixmap pixmap(50, 22);
    pixmap.fill(QColor(0x1C, 0x2C, 0x5A));
    QPainter painter(&pixmap);
    painter.setPen(QColor(0xF0, 0xD0, 0x60));
    painter.setFont(SansSerif(11, true));
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("QEL"));
    return pixmap;
}

} // namespace

// ---------------------------------------------------------------- run sequence

namespace {

// ReplacesMessages suits steps that set the messages themselves (MVR, System); AfterMessages suits
// steps that append them (KQ4), so that what they appended before a raise stays above the report.
enum class ReportPlace { ReplacesMessages, AfterMessages };

// Carries out the steps up to the one that shows the message file, then
// appends the failed program's report. When a step raises, the report is
// shown all the same (in place of the messages, or after what the steps
// appended) before the error goes on to the default handler.
template <typename Steps>
void ShowMessagesAndReport(RunHost &host, const QStringList &report, ReportPlace place, Steps steps)
{
    try {
        steps();
    } catch (...) {
        // An empty report shows nothing, on failure as on success.
        if (!report.isEmpty()) {
            if (place == ReportPlace::ReplacesMessages)
                host.SetMessages(report);
            else
                host.AppendMessages(report);
        }
        // The same exception goes on unchanged, after the report is shown.
        throw;
    }
    if (!report.isEmpty())
        host.AppendMessages(report);
}

// The program's outcome, turned into report lines by FailureReport; the lines are shown after the
// messages by ShowMessagesAndReport.
QStringList RunAndReport(RunHost &host, const QString &program)
{
    return FailureReport(program, host.RunProgram(program));
}

} // namespace

void RunSequence::RunMVR()
{
    // Whether the run is allowed is not asked here, unlike KQ4 and System: only the next stage is
    // taken. It is set before the program starts, so it holds even when the run raises.
    ProcessStage = DecideRun(ProcessStage, RunKind::MVR).nextStage;
    m_host.ShowRunPicture(QStringLiteral("MVR.BMP"));
    const QStringList report = RunAndReport(m_host, QStringLiteral("MVR.DLL"));
    ShowMessagesAndReport(m_host, report, ReportPlace::ReplacesMessages,
                          [this] { m_host.SetMessages(m_host.ReadLines(QStringLiteral("MESSAGES.MVR"))); });
    // Reached only when the steps did not raise; after a raise the message file stays on disk.
    m_host.DeleteFile(QStringLiteral("MESSAGES.MVR"));
}

void RunSequence::RunKQ4()
{
    const RunDecision decision = DecideRun(ProcessStage, RunKind::KQ4);
    // A refused run warns and leaves ProcessStage and every pane as they were.
    if (!decision.allowed) {
        m_host.Warn(decision.refusal);
        return;
    }
    ProcessStage = decision.nextStage;
    m_host.ShowRunPicture(QStringLiteral("KQ4.BMP"));
    const QStringList report = RunAndReport(m_host, QStringLiteral("KQ4.DLL"));
    ShowMessagesAndReport(m_host, report, ReportPlace::AfterMessages, [this] {
        // A line of one space between the messages already shown and the KQ4 messages.
        m_host.AppendMessages({QStringLiteral(" ")});
        m_host.AppendMessages(m_host.ReadLines(QStringLiteral("MESSAGES.KQ4")));
    });
    m_host.DeleteFile(QStringLiteral("MESSAGES.KQ4"));
}

void RunSequence::RunSystem()
{
    // Only permission is taken from the decision: ProcessStage is never changed by a system run.
    const RunDecision decision = DecideRun(ProcessStage, RunKind::System);
    if (!decision.allowed) {
        m_host.Warn(decision.refusal);
        return;
    }
    m_host.ShowRunPicture(QStringLiteral("PXD.BMP"));
    const QStringList report = RunAndReport(m_host, QStringLiteral("PXD.DLL"));
    // Inside the steps: the summary report goes into the main pane, the first line of SIGNAL.PXD
    // (or an empty line when the file has none) becomes SignalLine, the chart reloads, and then
    // the PXD messages replace those shown.
    ShowMessagesAndReport(m_host, report, ReportPlace::ReplacesMessages, [this] {
        m_host.ShowSummaryReport(QStringLiteral("SUM.REP"));
        const QStringList signalLines = m_host.ReadLines(QStringLiteral("SIGNAL.PXD"));
        SignalLine = signalLines.isEmpty() ? QString() : signalLines.first();
        m_host.ReloadChart();
        m_host.SetMessages(m_host.ReadLines(QStringLiteral("MESSAGES.PXD")));
    });
    m_host.DeleteFile(QStringLiteral("MESSAGES.PXD"));
    // The rest runs only after the steps succeed: the caption, the date key used by the detail
    // report's jump, the code, and a picture for that code. An empty picture name leaves the run
    // picture shown before.
    ShowSignalDate();
    SignalDateKey = SignalFile::SignalDateKey(SignalLine);
    SignalCode = SignalFile::SignalCode(SignalLine);
    const QString picture = SignalFile::SignalPicture(SignalCode);
    if (!picture.isEmpty())
        m_host.ShowRunPicture(picture);
    // The stop-loss report opens in the floating window, then the control panel comes above it.
    m_host.OpenStopLossReport();
    m_host.ShowControlPanel();
}

void RunSequence::ShowSignalDate()
{
    m_host.ShowSignalCaption(SignalFile::SignalCaption(SignalLine));
}

// The runs carried out on the real windows and files.
class MainRunHost : public RunHost {
public:
    // The host reaches the control panel and chart through their global pointers, and this window
    // through m_window, for the summary and stop-loss reports.
    explicit MainRunHost(TfrmQEL5100 *window) : m_window(window) {}
    void Warn(const QString &text) override { Dialogs::Warning(text); }
    void ShowRunPicture(const QString &picture) override { frmControlPanel->ShowRunPicture(picture); }
    ProgramOutcome RunProgram(const QString &program) override
    {
        // The hourglass lasts for the whole run: it is made before the program starts and goes
        // when this method returns.
        HourglassCursor hourglass;
        ProgramOutcome outcome;
        RunProgramAndWait(program, program, true, &outcome);
        return outcome;
    }
    QStringList ReadLines(const QString &file) override { return TextFiles::ReadLines(file); }
    void DeleteFile(const QString &file) override { Files::DeleteFile(file); }
    void SetMessages(const QStringList &lines) override { frmControlPanel->SetMessages(lines); }
    void AppendMessages(const QStringList &lines) override { frmControlPanel->AppendMessages(lines); }
    void ShowSummaryReport(const QString &file) override { m_window->ShowSummaryReport(file); }
    void ReloadChart() override { frmTChart->Reload(); }
    void ShowSignalCaption(const QString &caption) override { frmControlPanel->ShowSignal(caption); }
    void OpenStopLossReport() override { m_window->StopLossReport1Click(); }
    void ShowControlPanel() override { frmControlPanel->ShowAbove(); }

private:
    TfrmQEL5100 *m_window;
};

TSplitter::TSplitter(QWidget *parent)
    : QWidget(parent)
{
    // A red bar with a vertical-resize cursor; the owner moves it by reacting to dragged.
    setCursor(Qt::SizeVerCursor);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ToQColor(clRed));
    setPalette(palette);
}

void TSplitter::mousePressEvent(QMouseEvent *event)
{
    // Screen coordinates: the splitter itself is moved by each relayout, so a position read in its
    // own coordinates would shift under the mouse.
    m_lastY = event->globalPosition().toPoint().y();
}

void TSplitter::mouseMoveEvent(QMouseEvent *event)
{
    // Only while the left button is held. Each signal carries the step since the last event, so
    // the steps of a drag add up to its whole distance.
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const int y = event->globalPosition().toPoint().y();
    emit dragged(y - m_lastY);
    m_lastY = y;
}

TfrmQEL5100::TfrmQEL5100(QWidget *parent)
    : QMainWindow(parent)
    , m_runHost(std::make_unique<MainRunHost>(this))
    , Runs(*m_runHost)
{
    // The object name is the form's design name, as MakeChild gives each child its design name.
    setObjectName(QStringLiteral("frmQEL5100"));
    setWindowTitle(DesignCaption);
    resize(802, 576);
    setFont(SansSerif(11));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ToQColor(clGray));
    setPalette(palette);

    ClientArea = MakeChild<QWidget>(this, "ClientArea");
    // A resize of the client area relayouts every child, through eventFilter.
    ClientArea->installEventFilter(this);
    setCentralWidget(ClientArea);

    BuildToolBar();

    mmQEL = MakeChild<TMemo>(ClientArea, "mmQEL");
    mmQEL->SetReadOnly(true);
    mmQEL->setFont(FixedPitchFont(11));
    mmQEL->SetColor(MainPaneDesignColor);
    // One empty line: an empty pane then still counts as one line, not as none.
    mmQEL->SetLines({QString()});
    mmQEL->setMinimumHeight(MainPaneMinHeight);

    HSplitter = MakeChild<TSplitter>(ClientArea, "HSplitter");
    // Three pixels while the split is open; FormCreate and the split toggle set it to 1 when it is
    // closed.
    HSplitter->setFixedHeight(3);

    mmReport2 = MakeChild<TMemo>(ClientArea, "mmReport2");
    mmReport2->SetReadOnly(true);
    mmReport2->setFont(FixedPitchFont(11));
    mmReport2->SetColor(ReportPaneColor);

    connect(mmQEL, &TMemo::clicked, this, Guarded([this] { mmQELClick(); }));
    connect(mmReport2, &TMemo::clicked, this, Guarded([this] { mmReport2Click(); }));
    // The drag step is added to the current height and bounded by MainPaneHeightOnDrag with the
    // client height, the tool bar's height (0 while it is hidden) and the splitter's height;
    // SetMainPaneHeight then applies the minimum and relayouts.
    connect(HSplitter, &TSplitter::dragged, this, [this](int dy) {
        SetMainPaneHeight(MainPaneHeightOnDrag(m_mainPaneHeight + dy, ClientHeight(),
                                               tlbQEL->isHidden() ? 0 : ToolBarHeight, HSplitter->height()));
    });

    BuildMenu();
    // Places every child at the window's first size; later sizes come through the resize filter.
    Relayout();
}

void TfrmQEL5100::BuildToolBar()
{
    tlbQEL = MakeChild<QFrame>(ClientArea, "tlbQEL");
    // The tool bar is a plain silver frame, and its own resize keeps the logo at its right edge.
    SetFace(tlbQEL, clSilver);
    tlbQEL->installEventFilter(this);

    // The bevel lies at y 29, the bottom of the 30-pixel bar, and keeps its fixed width of 656.
    Bevel1 = MakeChild<QFrame>(tlbQEL, "Bevel1", 0, 29, 656, 2);
    Bevel1->setFrameStyle(QFrame::HLine | QFrame::Raised);

    // The tool bar's buttons: the speed buttons with their glyphs, then the
    // report buttons with their letters. A null handler is a spacer.
    using Handler = void (TfrmQEL5100::*)();
    // member points at the window's field that the loop fills with the made button; a null glyph
    // leaves the button without an icon.
    struct SpeedButton {
        QToolButton *TfrmQEL5100::*member;
        const char *name;
        int x, width;
        const char *hint;
        const char *glyph;
        QRgb colour;
        Handler handler;
    };
    // The 25-wide buttons step by 25 pixels, and the two 7-wide spacers stand at 175 and 257; the
    // second ends at 264, where the report buttons begin.
    const SpeedButton speedButtons[] = {
        {&TfrmQEL5100::spEditor, "spEditor", 0, 25, "Price file editor.", "E", 0x3070B0, &TfrmQEL5100::PriceEditor1Click},
        {&TfrmQEL5100::spParams, "spParams", 25, 25, "Params panel.", "P", 0x409040, &TfrmQEL5100::ChangeParams1Click},
        {&TfrmQEL5100::spSignals, "spSignals", 50, 25, "Signals plotter.", "S", 0xB03030, &TfrmQEL5100::Signals1Click},
        {&TfrmQEL5100::spCharts, "spCharts", 75, 25, "Historical charts.", "H", 0x604090, &TfrmQEL5100::ChartViewer1Click},
        {&TfrmQEL5100::spCalendar, "spCalendar", 100, 25, "Calendar.", "C", 0x907020, &TfrmQEL5100::BondCalendar1Click},
        {&TfrmQEL5100::spControlPanel, "spControlPanel", 125, 25, "Control panel.", "CP", 0x202020,
         &TfrmQEL5100::ControlPanel1Click},
        {&TfrmQEL5100::spSecondReport, "spSecondReport", 150, 25, "Split screen.", "=", 0x505090,
         &TfrmQEL5100::View2ndReport1Click},
        {&TfrmQEL5100::SpeedButton8, "SpeedButton8", 175, 7, "", nullptr, 0, nullptr},
        {&TfrmQEL5100::spMainWindow, "spMainWindow", 182, 25, "Color main window.", "1", 0xA09060,
         &TfrmQEL5100::ChangeColor1Click},
        {&TfrmQEL5100::spSecandaryWindow, "spSecandaryWindow", 207, 25, "Color secondary window.", "2", 0xA09060,
         &TfrmQEL5100::ChangeColor21Click},
        {&TfrmQEL5100::spFloatingWindow, "spFloatingWindow", 232, 25, "Color floating window.", "3", 0xA09060,
         &TfrmQEL5100::ChangeColor31Click},
        {&TfrmQEL5100::SpeedButton9, "SpeedButton9", 257, 7, "", nullptr, 0, nullptr},
    };
    for (const SpeedButton &row : speedButtons) {
        auto *button = MakeChild<QToolButton>(tlbQEL, row.name, row.x, 2, row.width, 25);
        button->setAutoRaise(true);
        button->setToolTip(QLatin1String(row.hint));
        if (row.glyph)
            button->setIcon(Glyph(QLatin1String(row.glyph), QColor(row.colour)));
        if (row.handler)
            connect(button, &QToolButton::clicked, this, Guarded([this, h = row.handler] { (this->*h)(); }));
        this->*row.member = button;
    }

    struct ReportButton {
        QPushButton *TfrmQEL5100::*member;
        const char *name;
        int x;
        const char *hint;
        const char *letter;
        Handler handler;
    };
    // The report buttons are 25 apart, from 264 to 439; the last ends at 464, where ImgSpacer
    // begins.
    const ReportButton reportButtons[] = {
        {&TfrmQEL5100::bbDetail, "bbDetail", 264, "Detail Report.", "D", &TfrmQEL5100::DetailReport1Click},
        {&TfrmQEL5100::bbSummary, "bbSummary", 289, "Summary report.", "S", &TfrmQEL5100::TradeSummary1Click},
        {&TfrmQEL5100::bbProfit, "bbProfit", 314, "Profit report.", "P", &TfrmQEL5100::ProfitReport1Click},
        {&TfrmQEL5100::bbMultiple, "bbMultiple", 339, "Muultiple trades.", "M", &TfrmQEL5100::MultipleTrades1Click},
        {&TfrmQEL5100::bbStopLoss, "bbStopLoss", 364, "Stop loss report.", "L", &TfrmQEL5100::StopLossReport1Click},
        {&TfrmQEL5100::bbSideways, "bbSideways", 389, "Sideways report.", "W", &TfrmQEL5100::SidewaysReport1Click},
        {&TfrmQEL5100::bbTrades, "bbTrades", 414, "Algorithm trades.", "T", &TfrmQEL5100::AlgorithmTrades1Click},
        {&TfrmQEL5100::bbYearly, "bbYearly", 439, "Yearly report.", "Y", &TfrmQEL5100::YearlyProfitReport1Click},
    };
    QPushButton *previous = nullptr;
    for (const ReportButton &row : reportButtons) {
        auto *button = MakeChild<QPushButton>(tlbQEL, row.name, row.x, 2, 25, 25, QLatin1String(row.letter));
        button->setToolTip(QLatin1String(row.hint));
        button->setFont(DesignFont(QStringLiteral("Arial"), 11, true));
        connect(button, &QPushButton::clicked, this, Guarded([this, h = row.handler] { (this->*h)(); }));
        // Tab order runs from the yearly button back to the detail button.
        if (previous)
            QWidget::setTabOrder(button, previous);
        previous = button;
        this->*row.member = button;
    }

    // ImgSpacer fills 464 to 737 up to the logo panel; FormCreate gives it a width from the
    // screen, and LayoutToolBar keeps the logo right of it.
    ImgSpacer = MakeChild<QLabel>(tlbQEL, "ImgSpacer", 464, 2, 273, 25);

    pnlLogo = MakeChild<QFrame>(tlbQEL, "pnlLogo", 737, 2, 54, 25);
    pnlLogo->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // Inset 2 pixels in the panel, inside its raised frame.
    imgLogo = MakeChild<TImage>(pnlLogo, "imgLogo", 2, 1, 50, 22);
    imgLogo->setToolTip(QStringLiteral("Control panel."));
    imgLogo->setPixmap(LogoPicture());

    // Clicking the logo does what the Control Panel item does: show or hide the panel.
    connect(imgLogo, &TImage::clicked, this, Guarded([this] { ControlPanel1Click(); }));
}

void TfrmQEL5100::BuildMenu()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    MenuBuilder menus(bar, this);

    File1 = menus.Menu("File1", "&File");
    Open1 = menus.Item(File1, "Open1", "&Open", &TfrmQEL5100::Open1Click);
    // Print has no handler and stays disabled.
    Print1 = menus.Item(File1, "Print1", "Print", nullptr);
    Print1->setEnabled(false);
    Exit1 = menus.Item(File1, "Exit1", "E&xit", &TfrmQEL5100::Exit1Click);

    Reports1 = menus.Menu("Reports1", "&Reports");
    DetailReport1 = Reports1->addMenu(QStringLiteral("Detail Report"));
    DetailReport1->setObjectName(QStringLiteral("DetailReport1"));
    // The short version runs the same handler as the detail button bbDetail.
    ShortVersion1 = menus.Item(DetailReport1, "ShortVersion1", "Short Version", &TfrmQEL5100::DetailReport1Click);
    FullVersion1 = menus.Item(DetailReport1, "FullVersion1", "Full Version", &TfrmQEL5100::FullVersion1Click);
    MaxVersion1 = menus.Item(DetailReport1, "MaxVersion1", "Max Version", &TfrmQEL5100::MaxVersion1Click);
    ProfitReport1 = menus.Item(Reports1, "ProfitReport1", "Profit Report", &TfrmQEL5100::ProfitReport1Click);
    TradeSummary1 = menus.Item(Reports1, "TradeSummary1", "Trade Summary", &TfrmQEL5100::TradeSummary1Click);
    MultipleTrades1 = menus.Item(Reports1, "MultipleTrades1", "Multiple Trades ", &TfrmQEL5100::MultipleTrades1Click);
    StopLossReport1 = menus.Item(Reports1, "StopLossReport1", "Stop Loss ", &TfrmQEL5100::StopLossReport1Click);
    SidewaysReport1 = menus.Item(Reports1, "SidewaysReport1", "Sideways Market", &TfrmQEL5100::SidewaysReport1Click);
    AlgorithmTrades1 = menus.Item(Reports1, "AlgorithmTrades1", "Algorithm Trades", &TfrmQEL5100::AlgorithmTrades1Click);
    YearlyProfitReport1 = menus.Item(Reports1, "YearlyProfitReport1", "Yearly Profit ", &TfrmQEL5100::YearlyProfitReport1Click);
    ClearWindow1 = menus.Item(Reports1, "ClearWindow1", "Clear Screen", &TfrmQEL5100::ClearWindow1Click);

    Tools1 = menus.Menu("Tools1", "&Tools");
    PriceEditor1 = menus.Item(Tools1, "PriceEditor1", "Editor", &TfrmQEL5100::PriceEditor1Click);
    ChangeParams1 = menus.Item(Tools1, "ChangeParams1", "Params", &TfrmQEL5100::ChangeParams1Click);
    Signals1 = menus.Item(Tools1, "Signals1", "Signals", &TfrmQEL5100::Signals1Click);
    ChartViewer1 = menus.Item(Tools1, "ChartViewer1", "Charts", &TfrmQEL5100::ChartViewer1Click);
    BondCalendar1 = menus.Item(Tools1, "BondCalendar1", "Calendar", &TfrmQEL5100::BondCalendar1Click);

    View1 = menus.Menu("View1", "&View");
    ToolBar1 = menus.Item(View1, "ToolBar1", "Tool Bar", &TfrmQEL5100::ToolBar1Click);
    // The tool bar starts shown, so its item starts checked; ToolBar1Click flips both together.
    ToolBar1->setCheckable(true);
    ToolBar1->setChecked(true);
    ControlPanel1 = menus.Item(View1, "ControlPanel1", "Control Panel", &TfrmQEL5100::ControlPanel1Click);
    View2ndReport1 = menus.Item(View1, "View2ndReport1", "Second Report", &TfrmQEL5100::View2ndReport1Click);
    View2ndReport1->setCheckable(true);

    Color1 = menus.Menu("Color1", "&Color");
    MainWindow2 = menus.Item(Color1, "MainWindow2", "Main window", &TfrmQEL5100::ChangeColor1Click);
    SecondaryWindow2 = menus.Item(Color1, "SecondaryWindow2", "Secondary window", &TfrmQEL5100::ChangeColor21Click);
    Floatingwindow2 = menus.Item(Color1, "Floatingwindow2", "Floating window", &TfrmQEL5100::ChangeColor31Click);

    Help1 = menus.Menu("Help1", "&Help");
    FastStart1 = menus.Item(Help1, "FastStart1", "Fast Start", &TfrmQEL5100::FastStart1Click);
    Help2 = menus.Item(Help1, "Help2", "Contents", &TfrmQEL5100::Help2Click);
    About1 = menus.Item(Help1, "About1", "About", &TfrmQEL5100::About1Click);

}

int TfrmQEL5100::ClientHeight() const
{
    return ClientArea->height();
}

void TfrmQEL5100::SetMainPaneHeight(int height)
{
    // No lower height than MainPaneMinHeight; no upper bound is set here, so a tall main pane
    // leaves the second pane with height 0 in Relayout.
    m_mainPaneHeight = std::max(height, MainPaneMinHeight);
    Relayout();
}

// Places the children top to bottom: the tool bar, the main pane, the splitter, then the second
// pane in what is left. For example, with a client height of 546, the tool bar shown, a main pane
// of 300 and a splitter of 3, the second pane starts at y 333 and is 213 high.
void TfrmQEL5100::Relayout()
{
    const int width = ClientArea->width();
    const int height = ClientArea->height();
    int y = 0;
    // isHidden, not isVisible: isVisible is false for every child until the window itself is
    // shown, and this runs from the constructor too.
    if (!tlbQEL->isHidden()) {
        Place(tlbQEL, 0, 0, width, ToolBarHeight);
        LayoutToolBar();
        y = ToolBarHeight;
    }
    Place(mmQEL, 0, y, width, m_mainPaneHeight);
    y += m_mainPaneHeight;
    const int splitterHeight = HSplitter->height();
    Place(HSplitter, 0, y, width, splitterHeight);
    y += splitterHeight;
    Place(mmReport2, 0, y, width, std::max(0, height - y));
}

void TfrmQEL5100::LayoutToolBar()
{
    // The logo panel keeps to the right edge of the tool bar.
    pnlLogo->move(std::max(ImgSpacer->x() + ImgSpacer->width(), tlbQEL->width() - pnlLogo->width() - 3),
                  pnlLogo->y());
}

bool TfrmQEL5100::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ClientArea && event->type() == QEvent::Resize)
        Relayout();
    else if (watched == tlbQEL && event->type() == QEvent::Resize)
        LayoutToolBar();
    // Events are never taken here: the base filter still gets each one, and the children are
    // resized as usual.
    return QMainWindow::eventFilter(watched, event);
}

void TfrmQEL5100::closeEvent(QCloseEvent *event)
{
    // The calendar's unsaved notes are not left behind without a question.
    if (frmCalendar && !frmCalendar->CanEndProgram()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
    // closed is emitted only when the close is accepted, not when the calendar or the base class
    // kept the window open.
    if (event->isAccepted())
        emit closed();
}

void TfrmQEL5100::FormCreate()
{
    // The split starts closed, with a 1-pixel splitter.
    HSplitter->setFixedHeight(1);
    const QScreen *screen = QGuiApplication::primaryScreen();
    const int screenWidth = screen ? screen->geometry().width() : 800;
    // The spacer is the screen's width less 520 pixels: 1400 on a 1920-wide screen, or 280 when
    // there is no primary screen and 800 is taken.
    ImgSpacer->resize(screenWidth - 520, ImgSpacer->height());
    Relayout();
}

void TfrmQEL5100::Exit1Click()
{
    // close() goes through closeEvent, so the calendar's question applies to Exit too.
    close();
}

// ---------------------------------------------------------------- runs

void TfrmQEL5100::MVRMainIndicators1Click()
{
    Runs.RunMVR();
}

void TfrmQEL5100::KQ4ChaosIndicators1Click()
{
    Runs.RunKQ4();
}

void TfrmQEL5100::QEL5100RunSystem1Click()
{
    Runs.RunSystem();
}

void TfrmQEL5100::ShowSignalDate()
{
    Runs.ShowSignalDate();
}

void TfrmQEL5100::ShowSummaryReport(const QString &fileName)
{
    // The main pane takes it whichever pane is active, and the caption is
    // the main title alone.
    mmQEL->Clear();
    // The main pane takes the report whatever Report.ActivePane is, in the main pane's stored
    // colour.
    mmQEL->SetScrollBars(ScrollBars::Vertical);
    mmQEL->SetColor(Report.MainPaneColor);
    mmQEL->LoadFromFile(fileName);
    Report.MainPaneTitle = QStringLiteral(" Profit Summary Report");
    setWindowTitle(Report.MainPaneTitle);
}

// ---------------------------------------------------------------- reports

// The ten reports: file, title, scroll bars, where they show, and whether
// the detail jump to the week's signal date follows. A pane report's titles
// are " " + title (main pane) and title (second pane); a floating report's
// caption is " " + title.
struct ReportView {
    // The file name is given to the loaders as it stands.
    const char *file;
    const char *title;
    ScrollBars bars;
    bool floating;
    bool detailJump;
};
namespace {
// The short detail report is the only one with the jump; the three floating reports show in
// frmFullReport.
const ReportView DetailReport{"DT3.REP", "Detail Report", ScrollBars::Both, false, true};
const ReportView ProfitReport{"SUM.REP", "Profit Summary Report", ScrollBars::Vertical, false, false};
const ReportView TradeSummary{"SRP.REP", "Trades Summary Report", ScrollBars::Vertical, false, false};
const ReportView MultipleTrades{"MUL.REP", "Multiple Trades Report", ScrollBars::Vertical, false, false};
const ReportView AlgorithmTrades{"TRD.REP", "Algorithm Trades Report", ScrollBars::Vertical, false, false};
const ReportView YearlyProfit{"YRP.REP", "Yearly Profit Report", ScrollBars::Vertical, false, false};
const ReportView StopLoss{"STP.REP", "Check the Stop Loss Report", ScrollBars::Vertical, true, false};
const ReportView Sideways{"SDW.REP", "Sideways Market Report", ScrollBars::Vertical, true, false};
const ReportView FullDetail{"DT2.REP", "Full Detail Report", ScrollBars::Both, true, false};
const ReportView MaxDetail{"DET.REP", "Max Version Detail Report", ScrollBars::Both, true, false};
} // namespace

void TfrmQEL5100::ShowReport(const ReportView &report)
{
    const QString file = QLatin1String(report.file);
    const QString title = QLatin1String(report.title);
    // A floating report leaves the panes, the titles and the window's caption untouched.
    if (report.floating) {
        frmFullReport->ShowLines(TextFiles::ReadLines(file), QLatin1Char(' ') + title, report.bars);
        return;
    }
    // Pane 0 is the main pane; any other value gives the second pane.
    TMemo *pane = Report.ActivePane == 0 ? mmQEL : mmReport2;
    // Cleared before loading so the one-empty-line state of an earlier text does not carry over;
    // the scroll bars are set before the text comes in.
    pane->Clear();
    pane->SetScrollBars(report.bars);
    pane->LoadFromFile(file);
    Report.SetActiveTitle(QLatin1Char(' ') + title, title);
    if (report.detailJump) {
        // SignalDateKey is set by a system run; until one has run it keeps its initial value, and
        // the caret is moved only when the jump finds that key.
        const DetailJump jump = FindDetailJump(pane->Lines(), Runs.SignalDateKey);
        if (jump.found) {
            // Focus first, so that the placed caret shows in the pane that has it.
            pane->setFocus(Qt::OtherFocusReason);
            PlaceCaret(pane, jump.line, jump.column);
        }
    }
    setWindowTitle(Report.JoinedCaption());
}

void TfrmQEL5100::DetailReport1Click() { ShowReport(DetailReport); }
void TfrmQEL5100::ProfitReport1Click() { ShowReport(ProfitReport); }
void TfrmQEL5100::TradeSummary1Click() { ShowReport(TradeSummary); }
void TfrmQEL5100::MultipleTrades1Click() { ShowReport(MultipleTrades); }
void TfrmQEL5100::AlgorithmTrades1Click() { ShowReport(AlgorithmTrades); }
void TfrmQEL5100::YearlyProfitReport1Click() { ShowReport(YearlyProfit); }
void TfrmQEL5100::StopLossReport1Click() { ShowReport(StopLoss); }
void TfrmQEL5100::SidewaysReport1Click() { ShowReport(Sideways); }
void TfrmQEL5100::FullVersion1Click() { ShowReport(FullDetail); }
void TfrmQEL5100::MaxVersion1Click() { ShowReport(MaxDetail); }

void TfrmQEL5100::Open1Click()
{
    // The start folder and filter are reset on every open, so an earlier choice is not remembered.
    OpenDialogInitialDir = QDir::currentPath();
    OpenDialogFilterIndex = 1;
    const QStringList chosen =
        Dialogs::OpenFileNames(this, OpenDialogInitialDir, OpenFilter, OpenDialogFilterIndex, true);
    // Nothing is chosen when the box is cancelled; of several files, only the first is shown.
    if (chosen.isEmpty())
        return;
    frmFullReport->ShowLines(TextFiles::ReadLines(chosen.first()), DesignCaption, ScrollBars::Vertical);
}

void TfrmQEL5100::ClearWindow1Click()
{
    // Clears only the active pane and takes its scroll bars away; the caption is rebuilt without
    // that pane's title.
    TMemo *pane = Report.ActivePane == 0 ? mmQEL : mmReport2;
    pane->Clear();
    pane->SetScrollBars(ScrollBars::None);
    Report.ClearActiveTitle();
    setWindowTitle(Report.CaptionAfterClear());
}

void TfrmQEL5100::mmQELClick()
{
    // A click on a pane makes it the target of the next pane report and of Clear Screen.
    Report.ActivePane = 0;
}

void TfrmQEL5100::mmReport2Click()
{
    Report.ActivePane = 1;
}

// ---------------------------------------------------------------- views

void TfrmQEL5100::View2ndReport1Click()
{
    // SplitView flips between 0 and 1, and the active pane follows the new value: opening the
    // split makes the second pane active, and closing it makes the main pane active.
    Report.ActivePane = 1 - Report.SplitView;
    const bool opening = Report.ActivePane == 1;
    HSplitter->setFixedHeight(opening ? 3 : 1);
    View2ndReport1->setChecked(opening);
    // The main pane's new height is chosen by MainPaneHeightOnSplit from the client height and
    // whether the tool bar is shown.
    m_mainPaneHeight = MainPaneHeightOnSplit(opening, ClientHeight(), Report.ToolBarShown == 1);
    Report.SplitView = Report.ActivePane;
    Relayout();
}

void TfrmQEL5100::ToolBar1Click()
{
    Report.ToolBarShown = 1 - Report.ToolBarShown;
    const bool shown = Report.ToolBarShown == 1;
    ToolBar1->setChecked(shown);
    tlbQEL->setVisible(shown);
    // The main pane's height is adjusted for the bar's 30 pixels coming or going, so the second
    // pane keeps its place.
    m_mainPaneHeight = MainPaneHeightOnToolBar(m_mainPaneHeight, ToolBarHeight, shown);
    Relayout();
}

void TfrmQEL5100::ChangeColor1Click()
{
    // Flag 1 gives white, 0 gives ReportPaneColor; the colour is kept in Report so a summary
    // report shows in it.
    Report.MainPaneColourFlag = 1 - Report.MainPaneColourFlag;
    mmQEL->SetColor(Report.MainPaneColourFlag == 1 ? clWhite : ReportPaneColor);
    Report.MainPaneColor = mmQEL->Color();
}

void TfrmQEL5100::ChangeColor21Click()
{
    Report.SecondPaneColourFlag = 1 - Report.SecondPaneColourFlag;
    mmReport2->SetColor(Report.SecondPaneColourFlag == 1 ? clWhite : ReportPaneColor);
}

void TfrmQEL5100::ChangeColor31Click()
{
    Report.FloatingColourFlag = 1 - Report.FloatingColourFlag;
    // The floating window's sense is the other way round: flag 1 gives the tint, 0 gives white.
    frmFullReport->SetPaneColor(Report.FloatingColourFlag == 1 ? FloatingTintColor : clWhite);
}

void TfrmQEL5100::ControlPanel1Click()
{
    // Toggles the control panel: hidden when on screen, shown above otherwise.
    if (frmControlPanel->OnScreen())
        frmControlPanel->hide();
    else
        frmControlPanel->ShowAbove();
}

void TfrmQEL5100::About1Click()
{
    // While the about box is open, both panes turn black and the control panel and floating report
    // are hidden.
    const TColor mainColour = mmQEL->Color();
    const TColor secondColour = mmReport2->Color();
    mmQEL->SetColor(clBlack);
    mmReport2->SetColor(clBlack);
    frmControlPanel->hide();
    frmFullReport->hide();
    // The panes get their colours back however the box is left.
    struct Restore {
        TfrmQEL5100 *window;
        TColor main, second;
        // Runs when restore leaves scope, on a normal return as on an exception from ExecModal.
        ~Restore()
        {
            window->mmQEL->SetColor(main);
            window->mmReport2->SetColor(second);
        }
    } restore{this, mainColour, secondColour};
    Dialogs::ExecModal(frmQelAbout);
    // Reached only on a normal return; the floating report stays hidden afterwards.
    frmControlPanel->ShowAbove();
}

void TfrmQEL5100::ChangeParams1Click()
{
    // Params and the editor open modally through Dialogs::ExecModal; the signals, charts and
    // calendar windows open through ShowCentred.
    Dialogs::ExecModal(frmQelparam);
}

void TfrmQEL5100::PriceEditor1Click()
{
    Dialogs::ExecModal(frmEditorMain);
}

void TfrmQEL5100::Signals1Click()
{
    frmTChart->ShowCentred();
}

void TfrmQEL5100::ChartViewer1Click()
{
    frmChartsMain->ShowCentred();
}

void TfrmQEL5100::BondCalendar1Click()
{
    frmCalendar->ShowCentred();
}

void TfrmQEL5100::Help2Click()
{
    // Both help items show a help file's contents, differing only in the file.
    HelpViewer::ShowContents(QStringLiteral("QEL5100.HLP"));
}

void TfrmQEL5100::FastStart1Click()
{
    HelpViewer::ShowContents(QStringLiteral("FASTART.HLP"));
}
