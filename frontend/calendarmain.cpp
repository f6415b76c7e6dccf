/*
 * Builds the calendar window: twelve month lists stacked behind a strip of twelve tabs, a month
 * grid with a day-of-year label, seven lamps, and an entry box with a row of buttons. FormCreate
 * fills the tabs and loads each month's file, and records an error for any month that could not be
 * read; Save and Backup check those errors later. A tab change swaps the stacked page and limits
 * the grid to that month. The buttons edit the shown list, set m_modified and light one lamp per
 * kind of edit, and a successful save puts every lamp out again. Replace mode (Change, then Add),
 * a one-entry undo of Delete and the two-press Copy carry state from one click to the next. Close,
 * Exit and the end of the program all ask the same yes/no/cancel question about saving.
 */
#include "calendarmain.h"

#include "calendarabout.h"
#include "calendarload.h"
#include "logic/calendar.h"
#include "logic/qelerror.h"
#include "platform/dialogs.h"
#include "platform/errorhandler.h"
#include "platform/files.h"
#include "platform/helpviewer.h"
#include "platform/inputguard.h"
#include "platform/textfiles.h"

#include <QCalendarWidget>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabBar>

TfrmCalendar *frmCalendar = nullptr;

// Indexed by lamp number minus one: 1 Add, 2 Replace, 3 Delete, 4 Undo, 5 Insert, 6 Clear and 7
// Copy's paste, going by the SetLamp calls below.
const TColor TfrmCalendar::LampColors[LampCount] = {clRed, clYellow, clLime, clAqua, clNavy, clMaroon, clBlue};

namespace {
// Entry m names the list on stacked page m, so January is page 0, which is also tab 0.
const char *const ListNames[12] = {"lstJan", "lstFeb", "lstMar", "lstApr", "lstMay", "lstJun",
                                   "lstJul", "lstAug", "lstSep", "lstOct", "lstNov", "lstDec"};
const char *const TabCaptions[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr TColor GridColor = RgbColor(0xFD, 0xFE, 0xE9);
constexpr TColor HeaderColor = RgbColor(0xD9, 0xD7, 0xB9);
constexpr TColor EntryPanelColor = RgbColor(0x80, 0x80, 0x40);
// Entries and the entry box are reset to a single space rather than emptied; Add and Insert test
// for non-blank text, so this space counts as no text.
const QString EmptyEntry = QStringLiteral(" ");
const QString AddCaption = QStringLiteral("&Add");
const QString ReplaceCaption = QStringLiteral("&Replace");
} // namespace

TfrmCalendar::TfrmCalendar(QWidget *parent)
    : TForm(QStringLiteral("frmCalendar"), parent)
{
    setWindowTitle(QStringLiteral("Calendar"));
    // A fixed window: system menu, minimise and help buttons, no maximise.
    setWindowFlags(windowType() | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowContextHelpButtonHint | Qt::WindowCloseButtonHint);
    SetFaceColor(clSilver);
    // The design's face font: the twelve tabs and the grid's day names fit.
    setFont(DesignFont(QStringLiteral("MS Sans Serif"), 11));
    QWidget *client = MenuAndClient(this, &MainMenu1, 575, 320);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    QMenu *file = AddMenu(MainMenu1, "File1", "&File");
    Open1 = AddMenuItem(file, "Open1", "Open", [this] { Open1Click(); });
    Backup1 = AddMenuItem(file, "Backup1", "Backup", [this] { Backup1Click(); });
    Exit1 = AddMenuItem(file, "Exit1", "Exit", [this] { Exit1Click(); });
    QMenu *help = AddMenu(MainMenu1, "Help1", "&Help");
    Help2 = AddMenuItem(help, "Help2", "Contents", [this] { Help2Click(); });
    About1 = AddMenuItem(help, "About1", "About", [this] { About1Click(); });
    // The whole window, menu included, is the design's 575 x 343.
    const int clientHeight = 343 - MainMenu1->sizeHint().height();
    client->setFixedHeight(clientHeight);

    pnlCal = MakeChild<TPanel>(client, "pnlCal", 8, 6, 330, 22);
    pnlCal->SetColor(HeaderColor);
    // Pages are added in month order, so the page index, the tab index and lstMonth's index all
    // agree.
    ntbCal = MakeChild<QStackedWidget>(client, "ntbCal", 8, 30, 330, 190);
    for (int m = 0; m < 12; ++m) {
        lstMonth[m] = MakeChild<TListBox>(ntbCal, ListNames[m]);
        SetFace(lstMonth[m], clWhite);
        // A click on an entry makes it the selection: the list's current row.
        ntbCal->addWidget(lstMonth[m]);
    }
    tbsCal = MakeChild<QTabBar>(client, "tbsCal", 8, 220, 330, 24);
    tbsCal->setShape(QTabBar::RoundedSouth);
    // All twelve tabs side by side, sharing the strip's width.
    tbsCal->setUsesScrollButtons(false);
    tbsCal->setExpanding(true);
    tbsCal->setStyleSheet(QStringLiteral("QTabBar::tab { background: #FDFEE9; padding: 2px 1px; }"
                                         "QTabBar::tab:selected { background: white; }"));
    // Both FormCreate and ChooseMonth block this signal while they set the tabs, then call
    // tbsCalClick themselves.
    connect(tbsCal, &QTabBar::currentChanged, this, Guarded([this] { tbsCalClick(); }));

    Calendar1 = MakeChild<QCalendarWidget>(client, "Calendar1", 346, 6, 221, 170);
    Calendar1->setFirstDayOfWeek(Qt::Sunday);
    Calendar1->setNavigationBarVisible(false);
    Calendar1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    SetFace(Calendar1, GridColor);
    connect(Calendar1, &QCalendarWidget::clicked, this, Guarded([this] { Calendar1Click(); }));
    connect(Calendar1, &QCalendarWidget::selectionChanged, this, Guarded([this] { Calendar1Change(); }));
    lblJDay = MakeChild<QLabel>(client, "lblJDay", 346, 180, 140, 20);

    // The lamps sit 18 pixels apart: lamp i is at x = 346 + 18i, so the seventh is at 454.
    for (int i = 0; i < LampCount; ++i) {
        const QByteArray name = "Edit" + QByteArray::number(i + 1);
        Lamp[i] = MakeChild<QLineEdit>(client, name.constData(), 346 + i * 18, 206, 14, 14);
        Lamp[i]->setReadOnly(true);
        Lamp[i]->setFocusPolicy(Qt::NoFocus);
        SetFace(Lamp[i], clSilver);
    }

    // The panel runs from y 250 to the bottom of the client, whatever height the menu left.
    auto *entryPanel = MakeChild<QWidget>(client, "pnlEntry", 0, 250, 575, clientHeight - 250);
    SetFace(entryPanel, EntryPanelColor);
    Edititem = MakeChild<QLineEdit>(entryPanel, "Edititem", 8, 6, 559, 22);
    SetFace(Edititem, clWhite);   // a plain white edit box on the panel's colour
    Edititem->setToolTip(QStringLiteral("Enter the text here."));
    GuardFileText(Edititem);
    // A member function taking no arguments converts to a std::function that takes the form
    // pointer, so one loop can wire up all nine buttons.
    struct ButtonDesign {
        QPushButton *TfrmCalendar::*button;
        const char *name;
        const char *caption;
        std::function<void(TfrmCalendar *)> click;
    };
    const ButtonDesign buttons[] = {
        {&TfrmCalendar::btnAdd, "btnAdd", "&Add", &TfrmCalendar::btnAddClick},
        {&TfrmCalendar::btnInsert, "btnInsert", "&Insert", &TfrmCalendar::btnInsertClick},
        {&TfrmCalendar::btnCancel, "btnCancel", "C&lear", &TfrmCalendar::BtnCancelClick},
        {&TfrmCalendar::btnChange, "btnChange", "&Change", &TfrmCalendar::btnChangeClick},
        {&TfrmCalendar::btncopy, "btncopy", "C&opy", &TfrmCalendar::btnCopyClick},
        {&TfrmCalendar::btnSave, "btnSave", "&Save", [](TfrmCalendar *form) { form->btnSaveClick(); }},
        {&TfrmCalendar::btnDelete, "btnDelete", "&Delete", &TfrmCalendar::btnDeleteClick},
        {&TfrmCalendar::btnUndelete, "btnUndelete", "&Undo", &TfrmCalendar::btnUndeleteClick},
        {&TfrmCalendar::btnExit, "btnExit", "E&xit", &TfrmCalendar::btnExitClick},
    };
    // The buttons are 58 wide with a step of 62, so the ninth ends at 8 + 8 × 62 + 58 = 562,
    // inside the 575-pixel panel.
    int x = 8;
    for (const ButtonDesign &design : buttons) {
        QPushButton *button = MakeChild<QPushButton>(entryPanel, design.name, x, 36, 58, 26,
                                                     QLatin1String(design.caption));
        // Enter in the entry box presses no button of its own accord.
        button->setAutoDefault(false);
        // The button is stored into its named member through the member pointer; later code
        // reaches btnAdd and btnCancel that way.
        this->*design.button = button;
        connect(button, &QPushButton::clicked, this, Guarded([this, click = design.click] { click(this); }));
        x += 62;
    }
    // Esc presses Clear (the window itself ignores Escape).
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Escape goes through btnCancel's click, so it runs the same connected handler as a mouse
    // click.
    connect(escape, &QShortcut::activated, btnCancel, &QPushButton::click);

    // This list is never shown; Backup1Click fills it only to assemble the backup's lines.
    lstBackup = MakeChild<QListWidget>(client, "lstBackup");
    lstBackup->hide();
}

void TfrmCalendar::SetGridDate(const QDate &date)
{
    // An invalid date is ignored, and the grid keeps the date it had.
    if (date.isValid())
        Calendar1->setSelectedDate(date);
}

void TfrmCalendar::FormCreate()
{
    // The grid's date at creation is either today or the date given to SetGridDate. It fixes the
    // year for every month page, the header and the backup's name.
    m_startDate = Calendar1->selectedDate();
    {
        const QSignalBlocker blocker(tbsCal);
        // Tabs are added with signals blocked so that adding the first tab does not run
        // tbsCalClick half set up.
        for (const char *caption : TabCaptions)
            tbsCal->addTab(QLatin1String(caption));
    }
    ChooseMonth(ntbCal->currentIndex());
    // ChooseMonth sets the tab and then calls tbsCalClick, so the page, the grid's range and the
    // day label end on the start month.
    ChooseMonth(m_startDate.month() - 1);
    pnlCal->setText(CalendarFiles::MonthHeader(m_startDate.month(), m_startDate.year()));

    // Each month on its own: a file that fails leaves only its month empty.
    QStringList failures;
    for (int m = 0; m < 12; ++m) {
        const QString name = CalendarFiles::MonthFileName(m + 1);
        // Each month has its own try, so one bad file cannot stop the later months from loading.
        try {
            lstMonth[m]->LoadFromFile(name);
            m_unread[m].clear();
        } catch (const QelError &error) {
            lstMonth[m]->SetLines({});
            // The error is kept as unread only when the month's file exists. A missing file leaves
            // the entry empty, so Save may create it.
            m_unread[m] = QFileInfo::exists(Files::Resolve(name)) ? error.message() : QString();
            failures << error.message();
        }
    }

    // These resets come after all twelve loads and before the throw, so the window is complete
    // even when some months failed. The caller gets every failure, one per line.
    SelectNone();
    m_undo = UndoRecord();
    Edititem->setText(EmptyEntry);
    SetAllLampsUnlit();
    if (!failures.isEmpty())
        throw QelError(failures.join(QLatin1Char('\n')));
}

void TfrmCalendar::tbsCalClick()
{
    const int page = tbsCal->currentIndex();
    // A tab bar with no tabs reports -1.
    if (page < 0)
        return;
    ntbCal->setCurrentIndex(page);
    SelectNone();
    const int year = m_startDate.year();
    const int month = page + 1;
    const QDate first(year, month, 1);
    // The start date is shown only in its own month; for example, with a start of 15 March, the
    // April page shows 1 April.
    const QDate shown = month == m_startDate.month() ? m_startDate : first;
    // Limiting the range moves the grid's date into it; the date set after
    // it is the one the grid and the day label end on.
    Calendar1->setDateRange(first, first.addDays(first.daysInMonth() - 1));
    Calendar1->setSelectedDate(shown);
    Calendar1->setCurrentPage(year, month);
    // Called directly, so the day label follows the date just set.
    Calendar1Change();
    pnlCal->setText(CalendarFiles::MonthHeader(month, year));
}

void TfrmCalendar::btnAddClick()
{
    TListBox *list = CurrentList();
    const QString text = Edititem->text();
    const int selected = list->Selection();
    // Replacing needs both the mode and a row that is still selected; otherwise the text is
    // treated as a new entry.
    if (m_replaceMode && selected >= 0) {
        list->item(selected)->setText(text);
        SetLamp(2, true);
        m_modified = true;
        Edititem->setText(EmptyEntry);
        SelectNone();
    } else if (HasNonBlank(text)) {
        // Replace whose selection was cleared after Change adds the text, so
        // no entry is overwritten that the user did not choose.
        list->addItem(text);
        SetLamp(1, true);
        m_modified = true;
        Edititem->setText(EmptyEntry);
        SelectNone();
    }
    // Both branches end replace mode, and so does blank text that changed nothing.
    EndReplaceMode();
}

void TfrmCalendar::btnChangeClick()
{
    // Without a selection, Change does nothing and replace mode is not entered.
    const int selected = CurrentList()->Selection();
    if (selected < 0)
        return;
    Edititem->setText(CurrentList()->item(selected)->text());
    m_replaceMode = true;
    btnAdd->setText(ReplaceCaption);
    // The form counts as modified as soon as Change is pressed, before any replace is made.
    m_modified = true;
}

void TfrmCalendar::BtnCancelClick()
{
    Edititem->setText(EmptyEntry);
    SelectNone();
    EndReplaceMode();
    // Lamp 6 lights although Clear changes no entry and leaves m_modified as it was.
    SetLamp(6, true);
}

void TfrmCalendar::btnDeleteClick()
{
    TListBox *list = CurrentList();
    const int selected = list->Selection();
    // Delete is refused in replace mode, so the row chosen for replacing cannot disappear from
    // under it.
    if (m_replaceMode || selected < 0)
        return;
    // Only one deletion can be undone: a second Delete overwrites this record.
    m_undo = {ShownPage(), selected, list->item(selected)->text()};
    delete list->takeItem(selected);
    SelectNone();
    SetLamp(3, true);
    m_modified = true;
}

void TfrmCalendar::btnUndeleteClick()
{
    if (m_undo.month < 0)
        return;
    if (m_undo.month != ShownPage())
        ChooseMonth(m_undo.month);
    // InsertEntry clamps the row. If row 5 was deleted and the list now holds 3 entries, the text
    // is appended at row 3.
    InsertEntry(lstMonth[m_undo.month], m_undo.index, m_undo.text);
    m_undo = UndoRecord();
    SetLamp(4, true);
    m_modified = true;
}

void TfrmCalendar::btnCopyClick()
{
    TListBox *list = CurrentList();
    const int selected = list->Selection();
    if (m_replaceMode || selected < 0)
        return;
    // The first press holds the selected text. The second press inserts it above whatever row is
    // selected then, which may be in another month.
    if (!m_copyHeld) {
        m_copied = list->item(selected)->text();
        m_copyHeld = true;
    } else {
        InsertEntry(list, selected, m_copied);
        m_copyHeld = false;
        m_modified = true;
        SetLamp(7, true);
    }
    SelectNone();
}

void TfrmCalendar::btnInsertClick()
{
    TListBox *list = CurrentList();
    const int selected = list->Selection();
    if (selected < 0)
        return;
    const QString text = Edititem->text();
    // A blank box inserts a one-space entry above the selection; non-blank text is inserted and
    // the box is reset.
    if (HasNonBlank(text)) {
        InsertEntry(list, selected, text);
        Edititem->setText(EmptyEntry);
    } else {
        InsertEntry(list, selected, EmptyEntry);
    }
    SelectNone();
    SetLamp(5, true);
    m_modified = true;
}

bool TfrmCalendar::btnSaveClick()
{
    // With nothing modified, nothing is written and the result is success.
    if (!m_modified)
        return true;
    // Every month is tried; one that fails does not stop the others, and
    // a month whose file could not be read is not overwritten with nothing.
    QStringList failures;
    for (int m = 0; m < 12; ++m) {
        const QString name = CalendarFiles::MonthFileName(m + 1);
        // The text is the read error kept by FormCreate; that month's file is skipped so its
        // contents survive.
        if (!m_unread[m].isEmpty()) {
            failures << QStringLiteral("File \"%1\" could not be read at start-up and is left as it was.").arg(name);
            continue;
        }
        try {
            lstMonth[m]->SaveToFile(name);
        } catch (const QelError &error) {
            failures << error.message();
        }
    }
    if (!failures.isEmpty()) {
        Dialogs::Error(failures.join(QLatin1Char('\n')));
        // The lamps and m_modified are left as they were, so the edits still count as unsaved and
        // Save can be tried again.
        return false;
    }
    SetAllLampsUnlit();
    m_modified = false;
    return true;
}

void TfrmCalendar::btnExitClick()
{
    if (m_modified) {
        // Yes saves, and a failed save keeps the window open; No drops the unsaved flag; Cancel or
        // closing the box leaves everything as it was.
        switch (Dialogs::YesNoCancel(QStringLiteral("Do you want to save your changes?"))) {
        case btnYes:
            if (!btnSaveClick())
                return;
            break;
        case btnNo:
            m_modified = false;
            break;
        default:
            return;
        }
    }
    // Hiding rather than closing means closeEvent and its question do not run a second time.
    hide();
}

void TfrmCalendar::Exit1Click()
{
    close();
}

bool TfrmCalendar::CanClose()
{
    // This and CanEndProgram differ only in the wording of the question.
    return AskToSave(QStringLiteral("Do you want to save your changes before quiting?"));
}

bool TfrmCalendar::CanEndProgram()
{
    return AskToSave(QStringLiteral("Do you want to save your changes to the calendar before quiting?"));
}

bool TfrmCalendar::AskToSave(const QString &question)
{
    // The result is true when nothing is unsaved, when the save succeeds, or when the user answers
    // No. It is false on Cancel or when the save fails.
    if (!m_modified)
        return true;
    switch (Dialogs::YesNoCancel(question)) {
    case btnYes:
        return btnSaveClick();
    case btnNo:
        // No clears the flag, so no later question asks again; the lists keep their edits on
        // screen.
        m_modified = false;
        return true;
    default:
        return false;
    }
}

void TfrmCalendar::closeEvent(QCloseEvent *event)
{
    // mayClose becomes true only when CanClose returns true; if CanClose does not return, the
    // window stays open.
    bool mayClose = false;
    ErrorHandler::Run([this, &mayClose] { mayClose = CanClose(); });
    if (!mayClose) {
        event->ignore();
        return;
    }
    TForm::closeEvent(event);
}

void TfrmCalendar::Backup1Click()
{
    const QString failed = QStringLiteral("Year %1 Backup failed.").arg(m_startDate.year());
    // A month that could not be read would be empty in the backup, which
    // would replace an older one that may hold its notes.
    QStringList unread;
    // Any unread month stops the backup before anything is written, and every unread month's error
    // is listed after the failure line.
    for (const QString &error : m_unread) {
        if (!error.isEmpty())
            unread << error;
    }
    if (!unread.isEmpty()) {
        Dialogs::Error((QStringList{failed} + unread).join(QLatin1Char('\n')));
        return;
    }
    QList<QStringList> months;
    for (const TListBox *list : lstMonth)
        months << list->Lines();
    lstBackup->clear();
    lstBackup->addItems(CalendarFiles::BackupLines(months));
    QStringList lines;
    // The lines are read back from lstBackup in row order, which is the order BackupLines returned
    // them in.
    for (int row = 0; row < lstBackup->count(); ++row)
        lines << lstBackup->item(row)->text();
    try {
        // The file is named after the start date's year, the same year the messages give.
        TextFiles::WriteLines(CalendarFiles::BackupFileName(m_startDate.year()), lines);
    } catch (const QelError &) {
        Dialogs::Error(failed);
        return;
    }
    Dialogs::Information(QStringLiteral("Year %1 Backup successful.").arg(m_startDate.year()));
}

void TfrmCalendar::Open1Click()
{
    const QStringList files =
        Dialogs::OpenFileNames(this, QDir::currentPath(), QStringLiteral("*.cal|*.cal"), 1, false, QString(),
                               QStringLiteral("*.cal"));
    if (files.isEmpty())
        return;
    // Only the first chosen file is shown, even when the dialog returns more than one.
    frmCalendarLoad->ShowBackup(files.first());
}

void TfrmCalendar::Calendar1Click()
{
    const QDate date = Calendar1->selectedDate();
    lblJDay->setText(QStringLiteral("Day = ") + QString::number(DayOfYear(date.day(), date.month(), date.year())));
}

void TfrmCalendar::Calendar1Change()
{
    // A click and a change of date share the same label update.
    Calendar1Click();
}

void TfrmCalendar::Help2Click()
{
    HelpViewer::ShowContents(QStringLiteral("CALENDAR.HLP"));
}

void TfrmCalendar::About1Click()
{
    Dialogs::ExecModal(frmCalendarAbout);
}

bool TfrmCalendar::LampLit(int lamp) const
{
    // Lamps are numbered 1 to 7; other numbers fall outside m_lit.
    return m_lit[lamp - 1];
}

QStringList TfrmCalendar::MonthLines(int month) const
{
    // Months are numbered 1 to 12, one more than the page index.
    return lstMonth[month - 1]->Lines();
}

TListBox *TfrmCalendar::CurrentList() const
{
    // The stacked page decides the list, not the tab; tbsCalClick and ChooseMonth keep the two
    // equal.
    return lstMonth[ShownPage()];
}

int TfrmCalendar::ShownPage() const
{
    return ntbCal->currentIndex();
}

void TfrmCalendar::ChooseMonth(int page)
{
    {
        // With signals blocked, tbsCalClick runs exactly once below, even when the tab is already
        // at that page and no change would be signalled.
        const QSignalBlocker blocker(tbsCal);
        tbsCal->setCurrentIndex(page);
    }
    tbsCalClick();
}

void TfrmCalendar::SelectNone()
{
    CurrentList()->SelectNone();
}

void TfrmCalendar::EndReplaceMode()
{
    m_replaceMode = false;
    btnAdd->setText(AddCaption);
}

void TfrmCalendar::SetLamp(int lamp, bool lit)
{
    // The state is stored before the face changes, so LampLit agrees with the colour. An unlit
    // lamp is silver, the same as the window face.
    m_lit[lamp - 1] = lit;
    SetFace(Lamp[lamp - 1], lit ? LampColors[lamp - 1] : clSilver);
}

void TfrmCalendar::SetAllLampsUnlit()
{
    for (int lamp = 1; lamp <= LampCount; ++lamp)
        SetLamp(lamp, false);
}

void TfrmCalendar::InsertEntry(QListWidget *list, int row, const QString &text)
{
    // qBound clamps the row: -1 gives 0, and with 4 entries a row of 9 gives 4, which appends.
    list->insertItem(qBound(0, row, list->count()), text);
}
