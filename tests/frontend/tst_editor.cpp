// The price editor and the rollover calculator, driven by their control
// names in a fresh working directory: load and save, leaving with unsaved
// changes, End of File, the Edit menu, backup and restore, the merge run
// with the TLQ stand-in, and the calculator.
#include "fixture.h"
#include "testmain.h"

#include "edItormain.h"
#include "qelMain.h"
#include "rollover.h"
#include "platform/codepage.h"
#include "platform/helpviewer.h"
#include "platform/textfiles.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QClipboard>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextBlock>
#include <csignal>
#include <functional>
#include <sys/resource.h>

namespace {
const QString Question = "Do you want to save your changes now?";
const QString Missing = "<missing>";   // file states in the tables
const QString Directory = "<dir>";

// The kinds array is indexed by the box type's integer value, so its names must stay in the order
// of those values; a type of 3, for example, turns a box into "Confirmation: " followed by its
// text.
QString Describe(const BoxRecord &box)
{
    static const char *const kinds[] = {"Warning", "Information", "Error", "Confirmation", "Plain"};
    return QLatin1String(kinds[static_cast<int>(box.type)]) + ": " + box.text;
}

// Collects every box that Dialogs has recorded since the last ClearRecord, in the order shown.
// Tests compare the whole list, so any box that was not expected makes the comparison fail.
QStringList Boxes()
{
    QStringList boxes;
    for (const BoxRecord &box : Dialogs::Shown())
        boxes << Describe(box);
    return boxes;
}

// Returns an empty array when the file cannot be opened, so a missing file and an empty file read
// alike here; StateOf is the one that tells them apart.
QByteArray ReadAll(const WorkDir &dir, const QString &name)
{
    QFile file(dir.file(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A file's state for the tables: its bytes, Missing or Directory.
QString StateOf(const WorkDir &dir, const QString &name)
{
    // Existence and directory are checked before reading, because ReadAll alone would give the
    // same empty result for a missing name, a directory and an empty file.
    const QFileInfo info(dir.file(name));
    if (!info.exists())
        return Missing;
    if (info.isDir())
        return Directory;
    // Latin-1 maps each byte to exactly one character and back, so a state set by SetState with
    // toLatin1 reads back unchanged.
    return QString::fromLatin1(ReadAll(dir, name));
}

// The name is cleared first, so that a file or directory left by an earlier state cannot survive.
// Then the state either makes a directory, writes its bytes, or, for Missing, leaves the name
// absent.
void SetState(const WorkDir &dir, const QString &name, const QString &state)
{
    dir.remove(name);
    if (state == Directory)
        QDir(dir.path()).mkdir(name);
    else if (state != Missing)
        dir.writeBytes(name, state.toLatin1());
}

// Every file of the directory but the named ones, with its bytes.
QMap<QString, QByteArray> Snapshot(const WorkDir &dir, const QStringList &except)
{
    QMap<QString, QByteArray> files;
    // QDir::Files lists regular files only, so directories made by SetState stay out of the
    // snapshot. Comparing two snapshots shows that nothing else was written and that no temporary
    // file was left.
    for (const QString &name : QDir(dir.path()).entryList(QDir::Files)) {
        if (!except.contains(name))
            files.insert(name, ReadAll(dir, name));
    }
    return files;
}

// Writes beyond the given size fail (the signal that would end the process
// is ignored) until the object goes.
class FileSizeLimit {
public:
    // Only the soft limit is changed; the hard limit is copied from the old values. Because
    // SIGXFSZ is ignored, a write past the limit fails with an error the code under test must
    // report, instead of ending the whole test process.
    explicit FileSizeLimit(rlim_t bytes)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Puts back the limits saved at construction, so each limit lasts only for the scope that
    // holds the object.
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_old); }

private:
    // The limits in force before construction, zero-initialised until getrlimit fills them in.
    rlimit m_old{};
};

void ClearClipboard()
{
    // Empties the clipboard so that Paste starts disabled and a later clipboard check sees only
    // what the editor put there.
    QGuiApplication::clipboard()->clear();
}

// Opens the Edit menu as the user would, so its states are set.
void OpenEditMenu(TfrmEditorMain *editor)
{
    // Emitting aboutToShow runs the editor's handler that sets the Edit items' enabled states,
    // without popping up a menu that would need closing.
    emit editor->Edit1->aboutToShow();
}

void SelectInPane(TMemo *pane, int line, int from, int to)
{
    const QTextBlock block = pane->document()->findBlockByNumber(line);
    QTextCursor cursor(block);
    cursor.setPosition(block.position() + from);
    cursor.setPosition(block.position() + to, QTextCursor::KeepAnchor);
    pane->setTextCursor(cursor);
}

// The editor up on its own, as a test window.
TfrmEditorMain *ShowEditor()
{
    // frmEditorMain is the form that FrontEnd set up; it is shown modelessly here, so calls return
    // at once and the test can drive it.
    frmEditorMain->show();
    return frmEditorMain;
}

// The editor up and active, so that keys typed reach it; null when it could
// not be activated.
TfrmEditorMain *ActiveEditor()
{
    TfrmEditorMain *editor = ShowEditor();
    editor->activateWindow();
    // Window activation can fail on some platforms, so a null return lets callers fail with
    // QVERIFY instead of typing keys into nowhere.
    return QTest::qWaitForWindowActive(editor) ? editor : nullptr;
}

// A merge program that leaves one line in each message file.
const QString OneLineMerge = "printf 'w\\r\\n' > MESSAGES.TLW; printf 'f\\r\\n' > MESSAGES.TLF";

#ifdef TLQ_PROGRAM
bool InstallStandIn(const WorkDir &dir)
{
    return QFile::copy(TLQ_PROGRAM, dir.file("TLQ.DLL"))
        && QFile::setPermissions(dir.file("TLQ.DLL"), QFile::ReadOwner | QFile::ExeOwner);
}
#endif

QStringList MergePaneLines(const QStringList &systemLines, const QStringList &historyLines)
{
    // The rule is a space followed by 59 '=' signs.
    const QString rule = " " + QString(59, '=');
    // The expected merge pane is a heading, the rule and a " " line, then the system lines, two "
    // " lines, the second heading, the rule, " ", then the history lines. With both lists empty
    // this is eight lines, and mid(0, 3) keeps the three that come before the system messages.
    return QStringList{" Creating the System File, check for errors.", rule, " "} + systemLines
        + QStringList{" ", " ", " Verify Historical File, check for errors.", rule, " "} + historyLines;
}

// The calculator's price box as the user leaves it: the text typed, then
// the given positions emptied with Delete.
void EnterPrice(QLineEdit *box, const QString &text, const QList<int> &blanks = {})
{
    // setText replaces the whole box. The calculate rows rely on each Delete leaving a blank at
    // its position: {0} on "014-00" gives " 14-00".
    box->setText(text);
    for (int at : blanks) {
        box->setCursorPosition(at);
        QTest::keyClick(box, Qt::Key_Delete);
    }
}

QRadioButton *Month(int index)
{
    // The button ids run 0 to 3 in the order March, June, September, December, matching the
    // letters "MJSD" that calculate checks. qobject_cast gives null if a button is not a radio
    // button.
    return qobject_cast<QRadioButton *>(frmRollover->rdgRolloverItems->button(index));
}
} // namespace

// Each slot starts from a fresh WorkDir and FrontEnd, so the forms and the files on disk begin in
// their start-up state in every test function and data row.
class TestEditor : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test function and every data row. It drops the boxes already recorded and
    // any queued answers or modal actions, so nothing left over from one row answers or fails the
    // next.
    void init()
    {
        Dialogs::ClearRecord();
        Dialogs::ClearQueues();
    }

    void editorDesign()
    {
        WorkDir dir;
        // Building FrontEnd creates the global forms in the fresh working directory; the design is
        // checked before anything is shown or loaded.
        FrontEnd frontEnd;
        TfrmEditorMain *ed = frmEditorMain;
        QCOMPARE(ed->windowTitle(), QString("QEL-5100 Price Editor"));
        QCOMPARE(ed->pnlHeader->text(), QString("30 Year T-Bonds Weekly Price File"));
        QVERIFY(ed->pnlHeader->font().bold());
        QCOMPARE(ed->mmWKY->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QCOMPARE(ed->mmWKY->font(), FixedPitchFont(13));
        QVERIFY(!ed->mmWKY->isReadOnly());
        QVERIFY(ed->mmMerge->isHidden());
        QCOMPARE(ed->mmMerge->geometry(), ed->mmWKY->geometry());
        QCOMPARE(ed->mmMerge->Color(), RgbColor(0xFF, 0xFB, 0xDF));
        QCOMPARE(ed->mmMerge->lineWrapMode(), QPlainTextEdit::WidgetWidth);   // long messages stay in sight

        const struct {
            QPushButton *button;
            const char *caption, *hint;
        } buttons[] = {
            {ed->btnEND, "&EOF", "Goto End-of-File"}, {ed->btnRollover, "&Rollover", "Calculate Rollover"},
            {ed->btnSave, "&Save", ""},               {ed->sbtMerge, "&Merge", ""},
            {ed->btnExit, "E&xit", ""},               {ed->btnCopy, "&Copy", ""},
            {ed->btnPaste, "&Paste", ""},
        };
        // Starting below any coordinate, so the first button's position passes the left-to-right
        // check.
        int x = -1;
        for (const auto &b : buttons) {
            QCOMPARE(b.button->text(), QString(b.caption));
            QCOMPARE(b.button->toolTip(), QString(b.hint));
            QVERIFY(!b.button->autoDefault());
        }
        // Only the first five entries are visible; Copy and Paste, the last two, are checked
        // separately as lying at or below the window's height.
        for (int i = 0; i < 5; ++i) {   // left to right along the bottom
            QVERIFY(buttons[i].button->x() > x);
            x = buttons[i].button->x();
            QVERIFY(buttons[i].button->geometry().bottom() < ed->height());
        }
        QVERIFY(ed->btnCopy->y() >= ed->height());
        QVERIFY(ed->btnPaste->y() >= ed->height());
        // The client height is measured without the menu bar, whose height depends on the platform
        // style.
        QCOMPARE(ed->height() - ed->MainMenu1->height(), 377);
        QCOMPARE(ed->width(), 394);

        QList<QPair<QString, QStringList>> menus;
        // Each top-level menu is recorded with its caption plus " x" when it is disabled, and each
        // item with its text or "-" for a separator. The expected table therefore also states that
        // Merge starts disabled.
        for (QAction *menu : ed->MainMenu1->actions()) {
            QStringList items;
            for (QAction *item : menu->menu()->actions())
                items << (item->isSeparator() ? QString("-") : item->text());
            menus.append({menu->text() + (menu->isEnabled() ? "" : " x"), items});
        }
        const QList<QPair<QString, QStringList>> expected{
            {"&File", {"Save", "Merge", "Backup", "Restore", "End of File", "Exit"}},
            {"&Edit",
             {"Undo        Ctrl+z", "-", "Cut            Ctrl+x", "Copy         Ctrl+c", "Paste        Ctrl+v",
              "Delete       Del"}},
            {"&Tools", {"Rollover"}},
            {"&Merge x", {"Check", "Verify", "Close"}},
            {"&Help", {"Contents"}},
        };
        QCOMPARE(menus, expected);
        // The shortcut texts are captions only: the pane has the keys.
        QCOMPARE(ed->Undo1->shortcut(), QKeySequence());
    }

    // Loaded as the lines of the file and saved back unedited byte for byte;
    // an edit at the end keeps every other byte, lone CRs and line ends too.
    void loadAndSave_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QByteArray>("edited");   // after an X typed at the end
        QTest::newRow("CR LF") << QByteArray("05JAN01 1\r\nTHE-END\r\n") << QStringList{"05JAN01 1", "THE-END"}
                               << QByteArray("05JAN01 1\r\nTHE-ENDX\r\n");
        QTest::newRow("CR LF, no last line end") << QByteArray("05JAN01 1\r\nTHE-END")
                                                 << QStringList{"05JAN01 1", "THE-END"}
                                                 << QByteArray("05JAN01 1\r\nTHE-ENDX");
        QTest::newRow("LF") << QByteArray("a\nb\n") << QStringList{"a", "b"} << QByteArray("a\nbX\n");
        QTest::newRow("LF, no last line end") << QByteArray("a\nb") << QStringList{"a", "b"} << QByteArray("a\nbX");
        QTest::newRow("blank last line") << QByteArray("a\r\n\r\n") << QStringList{"a", ""}
                                         << QByteArray("a\r\nX\r\n");
        QTest::newRow("lone CRs") << QByteArray("X1\r\r\nA\rB\r\nTHE-END\r\n")
                                  << QStringList{"X1\r", "A\rB", "THE-END"}
                                  << QByteArray("X1\r\r\nA\rB\r\nTHE-ENDX\r\n");
        // Every byte from 0 to 255 in order. Byte 10 is the only LF, so the file has two lines:
        // bytes 0 to 9, then bytes 11 to 255. The CR at 13 is followed by byte 14, so it is a lone
        // CR inside the second line. With no final line end, the edited file is just the bytes
        // plus "X".
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all.append(char(b));
        QTest::newRow("all 256 byte values") << all
                                             << QStringList{CodePage::Decode(all.left(10)), CodePage::Decode(all.mid(11))}
                                             << all + "X";
        // An empty file loads as no lines; the line that typing creates is saved with CR LF.
        QTest::newRow("empty file") << QByteArray() << QStringList{} << QByteArray("X\r\n");
    }
    void loadAndSave()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        QFETCH(QByteArray, edited);
        WorkDir dir;
        dir.writeBytes("BONDS.WWW", bytes);
        FrontEnd frontEnd;
        TfrmEditorMain *ed = ShowEditor();
        QCOMPARE(ed->mmWKY->Lines(), lines);
        // An empty document still has one block, hence the qMax. In the lone-CR row, three lines
        // give three blocks, which shows the CRs did not split any line.
        QCOMPARE(ed->mmWKY->blockCount(), qMax(1, int(lines.size())));   // a lone CR breaks no line
        QVERIFY(!ed->mmWKY->document()->isModified());
        // Everything except the price file is recorded, so the save can be shown to write no other
        // file and to leave no temporary file behind.
        const auto others = Snapshot(dir, {"BONDS.WWW"});

        ed->btnSave->click();
        QCOMPARE(ReadAll(dir, "BONDS.WWW"), bytes);
        QCOMPARE(Snapshot(dir, {"BONDS.WWW"}), others);
        QCOMPARE(Boxes(), QStringList{});

        // An edit, saved through the menu, clears the flag; the window was
        // left as it stood and shows the same text next time.
        ed->mmWKY->moveCursor(QTextCursor::End);
        // The caret was moved to the end first, so the X joins the last line and the expected
        // bytes differ from the loaded ones only there.
        QTest::keyClicks(ed->mmWKY, "X");
        QVERIFY(ed->mmWKY->document()->isModified());
        ed->Save1->trigger();
        QVERIFY(!ed->mmWKY->document()->isModified());
        QCOMPARE(ReadAll(dir, "BONDS.WWW"), edited);
        // Hiding and showing again must not reload the file; the X is still in the pane
        // afterwards.
        ed->hide();
        ed->show();
        QCOMPARE(ed->mmWKY->Lines().last().right(1), QString("X"));
        QCOMPARE(Boxes(), QStringList{});
    }

    // A lone CR shows as a mark in its line and is saved as a CR again. The
    // mark is no character of the file: copied from the pane and pasted, it
    // is refused as any other, and no CR goes into the line.
    void loneCrShowsAsAMark()
    {
        WorkDir dir;
        dir.writeBytes("BONDS.WWW", "A\rB\r\nTHE-END\r\n");
        FrontEnd frontEnd;
        TfrmEditorMain *ed = ShowEditor();
        // The first block holds the lone CR as the mark U+21B5 between A and B, not as a break.
        QCOMPARE(ed->mmWKY->document()->firstBlock().text(), QString("A") + QChar(0x21B5) + "B");
        // Columns 0 to 3 take "A", the mark and "B", so the copied text contains the mark.
        SelectInPane(ed->mmWKY, 0, 0, 3);
        ed->btnCopy->click();
        ed->mmWKY->moveCursor(QTextCursor::End);
        ed->btnPaste->click();
        // The whole paste is refused because it contains the mark, which leaves the document
        // unmodified; the single warning checked at the end comes from this paste.
        QVERIFY(!ed->mmWKY->document()->isModified());
        QTest::keyClicks(ed->mmWKY, "X");
        ed->btnSave->click();
        // After a typed X the save turns the mark back into the lone CR it stood for.
        QCOMPARE(ReadAll(dir, "BONDS.WWW"), QByteArray("A\rB\r\nTHE-ENDX\r\n"));
        QCOMPARE(Boxes(), QStringList{QString::fromUtf8("Warning: The character \"\xE2\x86\xB5\" (U+21B5) cannot be "
                                                        "stored in the file and was not entered.")});
    }

    // Lines joined, split, cut or replaced and the edit undone: every line
    // saves with the end it was loaded with. A line split by Enter keeps its
    // end too.
    void editsKeepTheLineEnds()
    {
        // Every kind of line end appears here: A ends in LF, B in CR LF, "C\rD" holds a lone CR
        // and ends in LF, and THE-END has no end at all.
        const QByteArray bytes("A\nB\r\nC\rD\nTHE-END");
        WorkDir dir;
        dir.writeBytes("BONDS.WWW", bytes);
        FrontEnd frontEnd;
        TfrmEditorMain *ed = ShowEditor();
        // Places the caret at a line and column, then presses one key there.
        const auto key = [ed](int line, int column, Qt::Key k) {
            PlaceCaret(ed->mmWKY, line, column);
            QTest::keyClick(ed->mmWKY, k);
        };
        const QList<std::function<void()>> edits{
            [&] { key(1, 0, Qt::Key_Backspace); },
            [&] { key(0, 1, Qt::Key_Delete); },
            [&] { key(1, 0, Qt::Key_Return); },
            [&] { SelectInPane(ed->mmWKY, 0, 0, 1), ed->mmWKY->moveCursor(QTextCursor::Down, QTextCursor::KeepAnchor),
                  ed->Cut1->trigger(); },
            [&] { ed->mmWKY->selectAll(), QTest::keyClick(ed->mmWKY, 'X'); },
        };
        // Each edit must be a single undo step. After Undo the save must give the loaded bytes
        // again, so any end lost or changed by the edit shows up here.
        for (qsizetype i = 0; i < edits.size(); ++i) {
            edits.at(i)();
            ed->Undo1->trigger();
            ed->btnSave->click();
            QVERIFY2(ReadAll(dir, "BONDS.WWW") == bytes, qPrintable(QString::number(i)));
        }
        key(0, 0, Qt::Key_Return);
        key(2, 1, Qt::Key_Return);
        ed->btnSave->click();
        QCOMPARE(ReadAll(dir, "BONDS.WWW"), QByteArray("\nA\nB\r\n\r\nC\rD\nTHE-END"));
        QCOMPARE(Boxes(), QStringList{});
    }

    // Enter and Shift+Enter break the line at the first press, an empty line
    // too, in one undo step; both parts keep the line's end, and the pane
    // holds nothing that the file cannot.
    void enterBreaksTheLine_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("shift");
        QTest::addColumn<QByteArray>("saved");
        QTest::newRow("empty line") << QByteArray("a\r\n\r\nb\r\n") << 1 << 0 << false
                                    << QByteArray("a\r\n\r\n\r\nb\r\n");
        QTest::newRow("empty line, Shift+Enter") << QByteArray("a\r\n\r\nb\r\n") << 1 << 0 << true
                                                 << QByteArray("a\r\n\r\n\r\nb\r\n");
        QTest::newRow("empty LF line") << QByteArray("a\n\nb") << 1 << 0 << false << QByteArray("a\n\n\nb");
        QTest::newRow("inside a line, Shift+Enter") << QByteArray("AB\r\nTHE-END\r\n") << 0 << 1 << true
                                                    << QByteArray("A\r\nB\r\nTHE-END\r\n");
        // In an empty file Enter gives two empty lines, and both take the default CR LF.
        QTest::newRow("empty file") << QByteArray() << 0 << 0 << false << QByteArray("\r\n\r\n");
    }
    void enterBreaksTheLine()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, line);
        QFETCH(int, column);
        QFETCH(bool, shift);
        QFETCH(QByteArray, saved);
        WorkDir dir;
        dir.writeBytes("BONDS.WWW", bytes);
        FrontEnd frontEnd;
        TfrmEditorMain *ed = ShowEditor();
        PlaceCaret(ed->mmWKY, line, column);
        // The Shift rows check that Shift+Enter breaks the line just as Enter does.
        QTest::keyClick(ed->mmWKY, Qt::Key_Return, shift ? Qt::ShiftModifier : Qt::NoModifier);
        ed->btnSave->click();
        QCOMPARE(ReadAll(dir, "BONDS.WWW"), saved);
        // A single Undo must bring back the exact loaded bytes, which shows that the break was one
        // undo step.
        ed->Undo1->trigger();
        ed->btnSave->click();
        QCOMPARE(ReadAll(dir, "BONDS.WWW"), bytes);
        QCOMPARE(Boxes(), QStringList{});
    }

    // An empty pane with a character typed and then undone or deleted saves
    // the bytes it loaded; one emptied by editing saves nothing.
    void emptyPaneSaves_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("undo");   // else all selected and deleted
        QTest::addColumn<QByteArray>("saved");
        // A pane that was empty when loaded and is empty again saves what was loaded, so the
        // empty-line rows keep their "\r\n" or "\n". The last row shows that text deleted by
        // editing leaves an empty file.
        QTest::newRow("empty file, undone") << QByteArray() << true << QByteArray();
        QTest::newRow("empty file, deleted") << QByteArray() << false << QByteArray();
        QTest::newRow("one empty line, undone") << QByteArray("\r\n") << true << QByteArray("\r\n");
        QTest::newRow("one empty LF line, deleted") << QByteArray("\n") << false << QByteArray("\n");
        QTest::newRow("a line emptied") << QByteArray("A\r\n") << false << QByteArray();
    }
    void emptyPaneSaves()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, undo);
        QFETCH(QByteArray, saved);
        WorkDir dir;
        dir.writeBytes("BONDS.WWW", bytes);
        FrontEnd frontEnd;
        TfrmEditorMain *ed = ShowEditor();
        // The X always goes at the end, so both Undo and select-all with Backspace bring the pane
        // back to empty.
        ed->mmWKY->moveCursor(QTextCursor::End);
        QTest::keyClicks(ed->mmWKY, "X");
        if (undo) {
            ed->Undo1->trigger();
        } else {
            ed->mmWKY->selectAll();
            QTest::keyClick(ed->mmWKY, Qt::Key_Backspace);
        }
        ed->btnSave->click();
        QCOMPARE(ReadAll(dir, "BONDS.WWW"), saved);
        QCOMPARE(Boxes(), QStringList{});
    }

    // The price text takes the code page's characters, typed or pasted, and
    // saves them as its bytes; the merge pane, never saved, takes any.
    void priceTextTakesTheCodePage()
    {
        WorkDir dir;
        dir.writeBytes("BONDS.WWW", "THE-END\r\n");
        FrontEnd frontEnd;
        TfrmEditorMain *ed = ShowEditor();
        ed->mmWKY->moveCursor(QTextCursor::Start);
        // TypeText enters the characters at the start, ahead of THE-END. The pasted text that
        // follows goes in at the caret after them.
        TypeText(ed->mmWKY, QString::fromUtf8("E\xE2\x82\xAC"));
        QGuiApplication::clipboard()->setText(QString::fromUtf8("\xE2\x80\x9Cq\xE2\x80\x9D \xE2\x80\x93 "));
        ed->btnPaste->click();
        ed->btnSave->click();
        // Each typed and pasted character is saved as its code page byte, and the original line
        // follows unchanged.
        QCOMPARE(ReadAll(dir, "BONDS.WWW"), QByteArray("E\x80\x93q\x94 \x96 THE-END\r\n"));
        const QString arrow = QString::fromUtf8("\xE2\x86\x92");
        // The merge pane takes a character that the price text would refuse, and shows no warning.
        TypeText(ed->mmMerge, arrow);
        QCOMPARE(ed->mmMerge->toPlainText(), arrow);
        QCOMPARE(Boxes(), QStringList{});
    }

    // A price file that could not be loaded is reported at start-up as a
    // missing one is, and start-up goes on. A missing file leaves the pane
    // editable and is made by a save. One that is there (too large, a line
    // too long, unreadable) leaves the pane read-only with the reason in its
    // place: no way of editing reaches it, and a save never replaces the file.
    void noEntryFileAtStartUp_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("error");
        QTest::newRow("missing") << "missing" << "Cannot open file \"BONDS.WWW\". No such file or directory";
        // One byte over LoadLimit, which is the smallest size that is refused.
        QTest::newRow("too large") << "large"
                                   << QString("File \"BONDS.WWW\" is too large to load (%1 bytes; at most %2).")
                                          .arg(TextFiles::LoadLimit + 1)
                                          .arg(TextFiles::LoadLimit);
        // The line made below has LineLimit + 1 characters, so these hard-coded numbers assume
        // that LineLimit is 65536.
        QTest::newRow("line too long") << "line"
                                       << "File \"BONDS.WWW\" is too large to load (line 2 has 65537 characters; "
                                          "at most 65536).";
        // A directory stands where the file should be; it exists but cannot be read as a file.
        QTest::newRow("unreadable") << "directory" << "Cannot open file \"BONDS.WWW\".";
    }
    void noEntryFileAtStartUp()
    {
        QFETCH(QString, kind);
        QFETCH(QString, error);
        WorkDir dir;
        // The fresh directory already holds a BONDS.WWW (the modal test finds one starting with
        // 05JAN01), so it is removed before each case builds its own.
        dir.remove("BONDS.WWW");
        if (kind == "large") {
            QFile big(dir.file("BONDS.WWW"));
            // resize sets the size without writing the contents, which makes an oversized file
            // quickly.
            QVERIFY(big.open(QIODevice::WriteOnly) && big.resize(TextFiles::LoadLimit + 1));
        } else if (kind == "line") {
            dir.writeBytes("BONDS.WWW", "05JAN01\r\n" + QByteArray(TextFiles::LineLimit + 1, 'x') + "\r\nTHE-END\r\n");
        } else if (kind == "directory") {
            QVERIFY(QDir(dir.path()).mkdir("BONDS.WWW"));
        }
        // Kept only for the long-line case; the large file is checked by size and the directory by
        // isDir.
        const QByteArray before = kind == "line" ? ReadAll(dir, "BONDS.WWW") : QByteArray();
        FrontEnd frontEnd;
        // The boxes are read right after FrontEnd is built, so only the start-up report is in
        // them.
        const QStringList boxes = Boxes();
        QCOMPARE(boxes.size(), 1);
        // startsWith is used because the system's own text may follow the message.
        QVERIFY2(boxes.first().startsWith("Error: " + error), qPrintable(boxes.first()));
        TfrmEditorMain *ed = ActiveEditor();
        QVERIFY(ed);
        QCOMPARE(ed->mmWKY->Lines(), QStringList{""});
        // Cleared so that later checks see only what the edit attempts and the save produce.
        Dialogs::ClearRecord();
        if (kind == "missing") {
            QVERIFY(!ed->mmWKY->isReadOnly());
            QVERIFY(ed->mmWKY->placeholderText().isEmpty());
            ed->btnSave->click();
            // Saving the empty pane makes the file as one empty line with the default CR LF.
            QCOMPARE(ReadAll(dir, "BONDS.WWW"), QByteArray("\r\n"));
            return;
        }

        QVERIFY(ed->mmWKY->isReadOnly());
        // The box text without its "Error: " prefix must appear in the pane as its placeholder.
        const QString loadError = boxes.first().mid(QString("Error: ").size());
        QCOMPARE(ed->mmWKY->placeholderText(), loadError + "\nThe file is kept as it is; nothing can be typed here.");
        // Every way text could come in: keys, the clipboard by key, button
        // and menu, undo, delete, an input method and a drop.
        QGuiApplication::clipboard()->setText("P");
        ed->mmWKY->setFocus();
        // Focus is set again before each key, since Tab or another key may move it away, and the
        // next key must still go to the pane.
        for (const QKeySequence &key : {QKeySequence("X"), QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Tab),
                                        QKeySequence(QKeySequence::Paste), QKeySequence(QKeySequence::SelectAll),
                                        QKeySequence(QKeySequence::Cut), QKeySequence(Qt::Key_Backspace),
                                        QKeySequence(Qt::Key_Delete), QKeySequence(QKeySequence::Undo)}) {
            ed->mmWKY->setFocus();
            QTest::keySequence(ed->mmWKY, key);
        }
        // The menu items run with the whole pane selected, so Cut and Delete would have something
        // to act on if the pane were not read-only.
        ed->mmWKY->selectAll();
        for (QAction *item : {ed->Paste1, ed->Cut1, ed->Delete1, ed->Undo1})
            item->trigger();
        ed->btnPaste->click();
        ed->btnEND->click();
        // A committed input-method string is a way in that bypasses key events.
        QInputMethodEvent commit;
        commit.setCommitString("I");
        QApplication::sendEvent(ed->mmWKY, &commit);
        QMimeData dragged;
        dragged.setText("D");
        const QPoint at = ed->mmWKY->viewport()->rect().center();
        // The drag-enter is sent before the drop because a view usually accepts a drop only after
        // its enter. Both go to the viewport, which is where a drop would land.
        QDragEnterEvent enter(at, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(ed->mmWKY->viewport(), &enter);
        QDropEvent drop(at, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(ed->mmWKY->viewport(), &drop);
        // All the attempts above must leave the pane as one empty line, unmodified, with no box
        // shown.
        QCOMPARE(ed->mmWKY->Lines(), QStringList{""});
        QVERIFY(!ed->mmWKY->document()->isModified());
        QCOMPARE(Boxes(), QStringList{});

        // The save's own refusal stays as a second guard.
        ed->btnSave->click();
        if (kind == "directory") {
            QVERIFY2(Boxes().value(0).startsWith("Error: Cannot create file \"BONDS.WWW\"."), qPrintable(Boxes().value(0)));
            QVERIFY(QFileInfo(dir.file("BONDS.WWW")).isDir());
        } else {
            QCOMPARE(Boxes(), QStringList{"Error: File \"BONDS.WWW\" was not loaded at start-up and is kept as it is; "
                                          "nothing was saved."});
            if (kind == "large")
                QCOMPARE(QFileInfo(dir.file("BONDS.WWW")).size(), TextFiles::LoadLimit + 1);
            else
                QCOMPARE(ReadAll(dir, "BONDS.WWW"), before);
        }
    }

    // Exit, File > Exit and the close box by modified state and answer.
    void leaving_data()
    {
        // Each of the three ways gets four rows: unmodified, then Yes, No and Cancel to the
        // question.
        QTest::addColumn<int>("way");   // 0 Exit button, 1 File > Exit, 2 close box
        QTest::addColumn<bool>("modified");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("written");
        QTest::addColumn<bool>("open");
        QTest::addColumn<bool>("modifiedAfter");
        const char *const ways[] = {"Exit", "File Exit", "close box"};
        for (int way = 0; way < 3; ++way) {
            const QByteArray w(ways[way]);
            // Without an edit no question is asked, nothing is written and the window closes.
            QTest::newRow(w + ", unmodified") << way << false << int(btnNone) << false << false << false << false;
            QTest::newRow(w + ", Yes") << way << true << int(btnYes) << true << true << false << false;
            // After No, only the close box leaves the modified flag set; both Exit paths clear it.
            QTest::newRow(w + ", No") << way << true << int(btnNo) << true << false << false << (way == 2);
            // Cancel keeps the window open and the flag set, and writes nothing.
            QTest::newRow(w + ", Cancel") << way << true << int(btnCancel) << true << false << true << true;
        }
    }
    void leaving()
    {
        QFETCH(int, way);
        QFETCH(bool, modified);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(bool, written);
        QFETCH(bool, open);
        QFETCH(bool, modifiedAfter);
        WorkDir dir;
        FrontEnd frontEnd;
        // The bytes of the default price file, so a change on disk can be detected whatever the
        // file holds.
        const QByteArray before = ReadAll(dir, "BONDS.WWW");
        TfrmEditorMain *ed = ShowEditor();
        if (modified)
            QTest::keyClicks(ed->mmWKY, "X");
        // An answer is queued only when a question is expected; an unmodified row queues none.
        if (answer != btnNone)
            Dialogs::QueueAnswer(answer);
        // Runs one of the three ways out: 0 is the Exit button, 1 is File > Exit, anything else is
        // the close box.
        const auto leave = [ed, way] {
            if (way == 0)
                ed->btnExit->click();
            else if (way == 1)
                ed->Exit1->trigger();
            else
                ed->close();
        };
        leave();
        QCOMPARE(Boxes(), asked ? QStringList{"Confirmation: " + Question} : QStringList{});
        // The file is expected to change only when the answer was Yes.
        QCOMPARE(ReadAll(dir, "BONDS.WWW") != before, written);
        QCOMPARE(ed->isVisible(), open);
        QCOMPARE(ed->mmWKY->document()->isModified(), modifiedAfter);
        // Leaving does not reload or clear the pane: an X typed earlier is still at the start of
        // the first line.
        QCOMPARE(ed->mmWKY->Lines().first().startsWith("X"), modified);   // the text stays

        // The next close asks exactly when the flag is still set.
        Dialogs::ClearRecord();
        // The window is shown again and closed with Cancel queued. A question appears only if the
        // flag survived the first leaving, which ties the flag to the next close.
        ed->show();
        Dialogs::QueueAnswer(btnCancel);
        ed->close();
        QCOMPARE(Boxes().size(), modifiedAfter ? 1 : 0);
        // The Cancel goes unused when nothing is asked, so it is dropped here.
        Dialogs::ClearQueues();
    }

    void escapeAsksNothing()
    {
        WorkDir dir;
        FrontEnd frontEnd;
        TfrmEditorMain *ed = ShowEditor();
        QTest::keyClicks(ed->mmWKY, "X");
        // Escape goes first to the pane and then to the window itself. Neither closes the editor,
        // asks anything, or clears the flag.
        QTest::keyClick(ed->mmWKY, Qt::Key_Escape);
        QTest::keyClick(ed, Qt::Key_Escape);
        QVERIFY(ed->isVisible());
        QCOMPARE(Boxes(), QStringList{});
        QVERIFY(ed->mmWKY->document()->isModified());
    }

    // From the main window the editor is modal; leaving it ends that showing.
    void shownModallyFromTheMainWindow()
    {
        WorkDir dir;
        FrontEnd frontEnd;
        // The action runs while the main window shows the editor modally. It types Y, answers Yes
        // to the question, and leaves through Exit, which must end that showing.
        Dialogs::QueueModalAction([](QDialog *window) {
            auto *ed = qobject_cast<TfrmEditorMain *>(window);
            QVERIFY(ed && ed->isModal());
            QTest::keyClicks(ed->mmWKY, "Y");
            Dialogs::QueueAnswer(btnYes);
            ed->btnExit->click();
            QVERIFY(!ed->isVisible());
        });
        // Returns only after the modal showing has ended, so the checks below see the result of
        // the action.
        frmQEL5100->PriceEditor1->trigger();
        QCOMPARE(Boxes(), QStringList{"Confirmation: " + Question});
        // The Y was typed at the start of the default file's first line, and the Yes answer saved
        // it.
        QVERIFY(ReadAll(dir, "BONDS.WWW").startsWith("Y05JAN01"));
    }

    void failedSave_data()
    {
        QTest::addColumn<bool>("directory");   // else a write cut by the size limit
        QTest::addColumn<int>("way");          // 0 Save, 1 Exit and Yes, 2 close box and Yes
        for (int way = 0; way < 3; ++way) {
            // Each way is run twice: once with a directory in the file's place, once with a size
            // limit that cuts the write short.
            QTest::newRow(QByteArray("directory, way ") + char('0' + way)) << true << way;
            QTest::newRow(QByteArray("size limit, way ") + char('0' + way)) << false << way;
        }
    }
    void failedSave()
    {
        QFETCH(bool, directory);
        QFETCH(int, way);
        WorkDir dir;
        FrontEnd frontEnd;
        TfrmEditorMain *ed = ShowEditor();
        // 200 characters make the saved text larger than the 100-byte limit set below.
        QTest::keyClicks(ed->mmWKY, QString(200, 'X'));
        const QByteArray before = ReadAll(dir, "BONDS.WWW");
        if (directory) {
            dir.remove("BONDS.WWW");
            // A directory in the file's place makes the save fail when it tries to create the
            // file.
            QVERIFY(QDir(dir.path()).mkdir("BONDS.WWW"));
        }
        // Exit and the close box ask first, and Yes sends them on to the save that will fail.
        if (way != 0)
            Dialogs::QueueAnswer(btnYes);
        {
            // The block scope ends the limit before the checks read the file. The directory rows
            // run with no limit.
            FileSizeLimit limit(directory ? RLIM_INFINITY : 100);
            if (way == 0)
                ed->btnSave->click();
            else if (way == 1)
                ed->btnExit->click();
            else
                ed->close();
        }
        const QStringList boxes = Boxes();
        // Exit and the close box show the question and then the error; the Save button shows only
        // the error.
        QCOMPARE(boxes.size(), way == 0 ? 1 : 2);
        const QString error = directory ? "Error: Cannot create file \"BONDS.WWW\". "
                                        : "Error: Write error on file \"BONDS.WWW\". File too large";
        QVERIFY2(boxes.last().startsWith(error), qPrintable(boxes.last()));
        if (directory)
            QVERIFY(QFileInfo(dir.file("BONDS.WWW")).isDir());
        else
            QCOMPARE(ReadAll(dir, "BONDS.WWW"), before);
        // Only one entry in the directory matches BONDS.WWW, so the failed save left no temporary
        // or partial copy next to it.
        QCOMPARE(QDir(dir.path()).entryList({"*BONDS.WWW*"}, QDir::Files | QDir::Dirs).size(), 1);
        // After a failed save the edit is still marked unsaved, and the window stays open even on
        // the leaving paths.
        QVERIFY(ed->mmWKY->document()->isModified());
        QVERIFY(ed->isVisible());
    }

    void endOfFile_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("line");   // -1: no marker, the caret stays
        QTest::addColumn<int>("column");
        // The marker is found only in upper case, so "the-end" counts as no marker.
        QTest::newRow("no marker") << QStringList{"05JAN01", "the-end"} << -1 << 0;
        QTest::newRow("line 0") << QStringList{"THE-END", "x"} << 0 << 0;
        // Column 8 is where THE-END starts in "05JAN01 THE-END".
        QTest::newRow("inside a line") << QStringList{"a", "05JAN01 THE-END"} << 1 << 8;
        QTest::newRow("several markers") << QStringList{"a", "  THE-END", "THE-END"} << 1 << 2;
        QTest::newRow("lines of different lengths")
            << QStringList{"", "05JAN01NN114220115010113300114240000000", "xy", "", "THE-END"} << 4 << 0;
    }
    void endOfFile()
    {
        QFETCH(QStringList, lines);
        QFETCH(int, line);
        QFETCH(int, column);
        WorkDir dir;
        dir.writeLines("BONDS.WWW", lines);
        FrontEnd frontEnd;
        TfrmEditorMain *ed = ShowEditor();
        for (int round = 0; round < 2; ++round) {   // the button, then File > End of File
            // Focus on Save and a one-character selection give the no-marker case something to
            // leave untouched.
            ed->btnSave->setFocus();
            SelectInPane(ed->mmWKY, 0, 0, 1);
            if (round == 0)
                ed->btnEND->click();
            else
                ed->EndofFile1->trigger();
            const QTextCursor caret = ed->mmWKY->textCursor();
            if (line < 0) {
                // With no marker, the selection of the first character stays and focus stays on
                // Save.
                QCOMPARE(caret.selectedText(), lines.first().left(1));
                QCOMPARE(ed->focusWidget(), ed->btnSave);
                continue;
            }
            QCOMPARE(caret.blockNumber(), line);
            QCOMPARE(caret.positionInBlock(), column);
            // When the marker is found, the caret lands at its start with no selection, and the
            // pane gets the focus.
            QVERIFY(!caret.hasSelection());
            QCOMPARE(ed->focusWidget(), ed->mmWKY);
        }
        // Moving the caret in either round must not mark the document as modified.
        QVERIFY(!ed->mmWKY->document()->isModified());
    }

    void editMenu()
    {
        WorkDir dir;
        dir.writeLines("BONDS.WWW", {"05JAN01 abc", "THE-END"});
        FrontEnd frontEnd;
        TfrmEditorMain *ed = ShowEditor();
        // Opens the Edit menu and returns one digit per item, in the order Undo, Cut, Copy, Paste,
        // Delete; a 1 means enabled.
        const auto states = [ed] {
            OpenEditMenu(ed);
            QString s;
            for (QAction *a : {ed->Undo1, ed->Cut1, ed->Copy1, ed->Paste1, ed->Delete1})
                s += a->isEnabled() ? "1" : "0";
            return s;
        };

        ClearClipboard();
        QCOMPARE(states(), QString("00000"));   // nothing changed, selected or on the clipboard

        SelectInPane(ed->mmWKY, 0, 8, 11);
        // Selecting "abc" enables Cut, Copy and Delete, but Undo and Paste stay off.
        QCOMPARE(states(), QString("01101"));
        ed->Copy1->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("abc"));
        // Once Copy has put "abc" on the clipboard, Paste turns on as well.
        QCOMPARE(states(), QString("01111"));

        ed->Cut1->trigger();
        QCOMPARE(ed->mmWKY->Lines().first(), QString("05JAN01 "));
        QCOMPARE(states(), QString("10010"));   // modified, no selection, text to paste

        ed->Paste1->trigger();
        ed->Paste1->trigger();
        // Two pastes at the caret left by the cut give "abcabc".
        QCOMPARE(ed->mmWKY->Lines().first(), QString("05JAN01 abcabc"));

        SelectInPane(ed->mmWKY, 0, 0, 2);
        QCOMPARE(states(), QString("11111"));
        // Delete removes the selected "05" but leaves the clipboard with "abc".
        ed->Delete1->trigger();
        QCOMPARE(ed->mmWKY->Lines().first(), QString("JAN01 abcabc"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("abc"));

        // The menu is opened again first, so that Undo's enabled state is up to date before it is
        // triggered.
        OpenEditMenu(ed);
        ed->Undo1->trigger();
        QCOMPARE(ed->mmWKY->Lines().first(), QString("05JAN01 abcabc"));

        // Typing, then undo back to the saved text.
        ed->btnSave->click();
        // Right after a save Undo is off; typing turns it on again.
        QCOMPARE(states().left(1), QString("0"));   // Undo off right after a save
        ed->mmWKY->moveCursor(QTextCursor::End);
        QTest::keyClicks(ed->mmWKY, "Z");
        QCOMPARE(states().left(1), QString("1"));
        // Undoing the Z brings back the saved text, and the modified flag clears with it.
        ed->Undo1->trigger();
        QCOMPARE(ed->mmWKY->Lines(), (QStringList{"05JAN01 abcabc", "THE-END"}));
        QVERIFY(!ed->mmWKY->document()->isModified());

        // Text on the clipboard from elsewhere enables Paste.
        QGuiApplication::clipboard()->setText("12JAN01");
        // The fourth digit is Paste, and text put on the clipboard outside the editor turns it on.
        QCOMPARE(states().mid(3, 1), QString("1"));
    }

    // Copy and Paste lie below the visible area and answer Alt+C, Alt+P.
    void copyAndPasteKeys()
    {
        WorkDir dir;
        dir.writeLines("BONDS.WWW", {"05JAN01 abc", "THE-END"});
        FrontEnd frontEnd;
        TfrmEditorMain *ed = ActiveEditor();
        QVERIFY(ed);
        // The clipboard is emptied first, so the later check can only pass through Alt+C.
        ClearClipboard();
        ed->mmWKY->setFocus();
        SelectInPane(ed->mmWKY, 0, 0, 7);
        QTest::keyClick(ed->mmWKY, Qt::Key_C, Qt::AltModifier);
        // QTRY waits for the shortcut's effect to show, instead of reading the clipboard at once.
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), QString("05JAN01"));
        ed->mmWKY->moveCursor(QTextCursor::End);
        QTest::keyClick(ed->mmWKY, Qt::Key_P, Qt::AltModifier);
        // Alt+P pastes at the caret, which is at the end of the last line.
        QTRY_COMPARE(ed->mmWKY->Lines().last(), QString("THE-END05JAN01"));
        QCOMPARE(ed->focusWidget(), ed->mmWKY);

        // Tab leaves the pane without a tab character, and never lands on
        // the buttons out of sight.
        for (int i = 0; i < 8; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QVERIFY(ed->focusWidget() != ed->btnCopy && ed->focusWidget() != ed->btnPaste);
        }
        QVERIFY(!ed->mmWKY->toPlainText().contains('\t'));
    }

    // Alt+E and Alt+M are the EOF and Merge buttons' keys, not the Edit and
    // Merge menus': every press runs the button. F10 opens the menus.
    void buttonKeysBeforeMenus()
    {
        WorkDir dir;
        dir.writeLines("BONDS.WWW", {"05JAN01 abc", "  THE-END"});
        // A merge program is in place, so the Alt+M below can run the merge all the way.
        dir.writeScript("TLQ.DLL", OneLineMerge);
        FrontEnd frontEnd;
        TfrmEditorMain *ed = ActiveEditor();
        QVERIFY(ed);
        // Done twice, because a key shared with a menu could open the menu on a later press
        // instead of running the button.
        for (int press = 0; press < 2; ++press) {
            ed->btnSave->setFocus();
            PlaceCaret(ed->mmWKY, 0, 0);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::AltModifier);
            QTRY_COMPARE(ed->focusWidget(), ed->mmWKY);
            QCOMPARE(ed->mmWKY->textCursor().blockNumber(), 1);
            QCOMPARE(ed->mmWKY->textCursor().positionInBlock(), 2);
            QVERIFY(!QApplication::activePopupWidget());
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_M, Qt::AltModifier);
        // Alt+M runs the merge, which shows the merge pane; no menu popup may open.
        QTRY_VERIFY(ed->mmMerge->isVisible());
        QVERIFY(!QApplication::activePopupWidget());
        QCOMPARE(Boxes(), QStringList{});

        // F10 opens the first menu, File, as a popup; Escape then closes it so no popup is left
        // for later tests.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
        QTRY_COMPARE(QApplication::activePopupWidget(), ed->File1);
        QTest::keyClick(ed->File1, Qt::Key_Escape);
    }

    // While the merge pane covers the price text, no key reaches that text:
    // the merge run gives the keyboard to the merge pane, End of File and
    // Paste do nothing. Merge > Close brings the text back with the keyboard
    // and the caret where they were, and deletes the message files.
    void mergePaneTakesTheKeyboard()
    {
        WorkDir dir;
        dir.writeLines("BONDS.WWW", {"05JAN01", "THE-END"});
        dir.writeScript("TLQ.DLL", OneLineMerge);
        FrontEnd frontEnd;
        TfrmEditorMain *ed = ActiveEditor();
        QVERIFY(ed);
        // Something is on the clipboard, so a Paste that reached the price text would change it.
        QGuiApplication::clipboard()->setText("P");
        // Types W into whatever holds focus at the time.
        const auto typeW = [] { QTest::keyClick(QApplication::focusWidget(), 'W'); };

        ed->mmWKY->setFocus();
        // The caret is at column 5 of "05JAN01"; Close must bring it back to this spot.
        PlaceCaret(ed->mmWKY, 0, 5);
        ed->Merge1->trigger();
        QCOMPARE(QApplication::focusWidget(), ed->mmMerge);
        typeW();
        ed->btnEND->click();
        typeW();
        ed->EndofFile1->trigger();
        typeW();
        ed->btnPaste->click();
        // The Ws, End of File and Paste while the merge pane is up must all leave the price text
        // unchanged.
        QCOMPARE(ed->mmWKY->Lines(), (QStringList{"05JAN01", "THE-END"}));
        QVERIFY(!ed->mmWKY->document()->isModified());

        ed->Check1->trigger();
        ed->Verify1->trigger();
        ed->Close1->trigger();
        QVERIFY(!dir.exists("MESSAGES.TLW"));
        QVERIFY(!dir.exists("MESSAGES.TLF"));
        QCOMPARE(QApplication::focusWidget(), ed->mmWKY);
        QCOMPARE(ed->mmWKY->textCursor().blockNumber(), 0);
        QCOMPARE(ed->mmWKY->textCursor().positionInBlock(), 5);
        typeW();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        typeW();
        // Only the W typed after Close reaches the price text, at column 5. The W after Tab goes
        // to the control that Tab moved to.
        QCOMPARE(ed->mmWKY->Lines(), (QStringList{"05JANW01", "THE-END"}));
        // The merge pane holds only what Verify loaded: the Ws typed into it earlier were
        // replaced, and it takes no keys while hidden.
        QCOMPARE(ed->mmMerge->Lines(), QStringList{"f"});
    }

    void backupAndRestore_data()
    {
        QTest::addColumn<bool>("restore");
        QTest::addColumn<QStringList>("before");   // BONDS.WKY, BONDS.BAK, BONDS.TP2
        QTest::addColumn<int>("sizeLimit");        // 0: none
        QTest::addColumn<QString>("box");
        QTest::addColumn<QStringList>("after");
        // The expected box for each row is one of these four texts.
        const QString backedUp = "Information: File: BONDS.WKY backed to BONDS.BAK.";
        const QString backupFailed = "Warning: File: BONDS.WKY backup failed.";
        const QString restored = "Information: File: BONDS.WKY restored from BONDS.BAK.";
        const QString restoreFailed = "Warning: File: BONDS.WKY restore failed.";
        // The three contents differ, so each file's final state shows which file it was copied
        // from.
        const QString wky = "history\r\n", bak = "backup of the history\r\n", tp2 = "safety\r\n";

        // A backup copies the history over the backup and leaves the safety copy alone.
        QTest::newRow("backup") << false << QStringList{wky, Missing, tp2} << 0 << backedUp
                                << QStringList{wky, wky, tp2};
        QTest::newRow("backup over a backup") << false << QStringList{wky, bak, Missing} << 0 << backedUp
                                              << QStringList{wky, wky, Missing};
        // Every failed backup leaves all three files as they were.
        QTest::newRow("backup, no history keeps the backup")
            << false << QStringList{Missing, bak, tp2} << 0 << backupFailed << QStringList{Missing, bak, tp2};
        QTest::newRow("backup, history a directory")
            << false << QStringList{Directory, bak, tp2} << 0 << backupFailed << QStringList{Directory, bak, tp2};
        QTest::newRow("backup onto a directory")
            << false << QStringList{wky, Directory, tp2} << 0 << backupFailed << QStringList{wky, Directory, tp2};
        // The 300-byte history cannot be copied under a 100-byte limit.
        QTest::newRow("backup cut by the size limit")
            << false << QStringList{QString(300, 'h'), bak, tp2} << 100 << backupFailed
            << QStringList{QString(300, 'h'), bak, tp2};

        // A restore first puts the history in the safety copy and then copies the backup over the
        // history; the backup itself stays.
        QTest::newRow("restore") << true << QStringList{wky, bak, tp2} << 0 << restored << QStringList{bak, bak, wky};
        QTest::newRow("restore, no safety copy before")
            << true << QStringList{wky, bak, Missing} << 0 << restored << QStringList{bak, bak, wky};
        // With no history, there is nothing to keep, so the safety copy stays as it was.
        QTest::newRow("restore, no history") << true << QStringList{Missing, bak, tp2} << 0 << restored
                                             << QStringList{bak, bak, tp2};
        // Every failed restore leaves all three files as they were, except in the last row.
        QTest::newRow("restore, no backup changes nothing")
            << true << QStringList{wky, Missing, tp2} << 0 << restoreFailed << QStringList{wky, Missing, tp2};
        QTest::newRow("restore, backup a directory")
            << true << QStringList{wky, Directory, tp2} << 0 << restoreFailed << QStringList{wky, Directory, tp2};
        QTest::newRow("restore, safety copy onto a directory")
            << true << QStringList{wky, bak, Directory} << 0 << restoreFailed << QStringList{wky, bak, Directory};
        QTest::newRow("restore onto a directory")
            << true << QStringList{Directory, bak, tp2} << 0 << restoreFailed << QStringList{Directory, bak, tp2};
        QTest::newRow("restore, safety copy cut by the size limit")
            << true << QStringList{QString(300, 'h'), bak, tp2} << 100 << restoreFailed
            << QStringList{QString(300, 'h'), bak, tp2};
        // The safety copy is whole; the history stays as it was.
        QTest::newRow("restore cut by the size limit")
            << true << QStringList{wky, QString(300, 'b'), tp2} << 100 << restoreFailed
            << QStringList{wky, QString(300, 'b'), wky};
    }
    void backupAndRestore()
    {
        QFETCH(bool, restore);
        QFETCH(QStringList, before);
        QFETCH(int, sizeLimit);
        QFETCH(QString, box);
        QFETCH(QStringList, after);
        WorkDir dir;
        FrontEnd frontEnd;
        const QStringList names{"BONDS.WKY", "BONDS.BAK", "BONDS.TP2"};
        // Each of the three files is set to its table state: given bytes, Missing or a directory.
        for (int i = 0; i < 3; ++i)
            SetState(dir, names[i], before[i]);
        const auto others = Snapshot(dir, names);
        TfrmEditorMain *ed = ShowEditor();
        {
            // The limit is scoped, so it covers only the menu action; a sizeLimit of 0 means no
            // limit.
            FileSizeLimit limit(sizeLimit ? rlim_t(sizeLimit) : RLIM_INFINITY);
            (restore ? ed->Restore1 : ed->Backup1)->trigger();
        }
        // Exactly one box per action, either the success or the failure message.
        QCOMPARE(Boxes(), QStringList{box});
        QStringList states;
        for (const QString &name : names)
            states << StateOf(dir, name);
        QCOMPARE(states, after);
        QCOMPARE(Snapshot(dir, names), others);   // no other file, no leftover temporary file
    }

    void mergeWithTheStandIn()
    {
#ifndef TLQ_PROGRAM
        QSKIP("the TLQ stand-in is not in this build");
#else
        WorkDir dir;
        QVERIFY(InstallStandIn(dir));
        dir.writeBytes("BONDS.WKY", "05JAN01NN114220115010113300114240000000    0123456789\r\nTHE-END\r\n");
        FrontEnd frontEnd;
        TfrmEditorMain *ed = ShowEditor();
        // The price text is recorded so that the merge can be shown to leave it alone.
        const QStringList paneBefore = ed->mmWKY->Lines();

        ed->sbtMerge->click();
        QCOMPARE(Boxes(), QStringList{});
        // No busy cursor may be left after the run.
        QVERIFY(!QApplication::overrideCursor());
        const QStringList tlw = dir.readLines("MESSAGES.TLW");
        const QStringList tlf = dir.readLines("MESSAGES.TLF");
        QVERIFY(tlw.first().contains("STAND-IN"));
        QVERIFY(tlw.contains("  Line 1  05JAN01  known"));
        QVERIFY(tlf.contains(" BONDS.WKY: 1 lines."));
        // The pane holds both message files, with the headings that MergePaneLines puts around
        // them.
        QCOMPARE(ed->mmMerge->Lines(), MergePaneLines(tlw, tlf));
        QVERIFY(ed->mmMerge->isVisible());
        // A successful run enables the Merge menu.
        QVERIFY(ed->Merge2->menuAction()->isEnabled());
        QCOMPARE(ed->mmWKY->Lines(), paneBefore);

        ed->Check1->trigger();
        // Check shows the system messages alone, and Verify shows the history messages alone.
        QCOMPARE(ed->mmMerge->Lines(), tlw);
        ed->Verify1->trigger();
        QCOMPARE(ed->mmMerge->Lines(), tlf);
        QVERIFY(ed->mmMerge->isVisible());

        // A message file gone when Check loads it: the pane keeps its text.
        dir.remove("MESSAGES.TLW");
        ed->Check1->trigger();
        QCOMPARE(Boxes().size(), 1);
        QVERIFY(Boxes().first().startsWith("Error: Cannot open file \"MESSAGES.TLW\""));
        QCOMPARE(ed->mmMerge->Lines(), tlf);

        // Close hides the pane, disables the Merge menu and deletes both message files.
        ed->Close1->trigger();
        QVERIFY(ed->mmMerge->isHidden());
        QVERIFY(!ed->Merge2->menuAction()->isEnabled());
        QVERIFY(!dir.exists("MESSAGES.TLW"));
        QVERIFY(!dir.exists("MESSAGES.TLF"));

        // File > Merge runs it too.
        ed->Merge1->trigger();
        QCOMPARE(ed->mmMerge->Lines(), MergePaneLines(tlw, tlf));
        QVERIFY(ed->mmMerge->isVisible());
#endif
    }

    // The merge pane as the run leaves it: the messages as they stand. A
    // merge program that fails is named, with its standard error, after the
    // messages; with a message file missing too, after the lines so far in
    // the pane, shown, and the error box still comes. Status 0 adds nothing.
    void mergeMessagesAsTheyStand_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("boxes");
        // ": >" creates each file empty, so the pane holds only the headings.
        QTest::newRow("empty message files")
            << ": > MESSAGES.TLW; : > MESSAGES.TLF" << MergePaneLines({}, {}) << QStringList{};
        // The octal 240 byte is read as U+00A0. The empty last line stays an empty line, and a
        // last line with no line end is still read.
        QTest::newRow("blank last line and byte A0")
            << "printf 'a\\r\\n\\240b\\r\\n\\r\\n' > MESSAGES.TLW; printf 'c' > MESSAGES.TLF"
            << MergePaneLines({"a", QString(QChar(0xA0)) + "b", ""}, {"c"}) << QStringList{};

        // The script writes its messages, then a line on standard error, then ends in the way each
        // row gives.
        const QString tail = "\necho 'TLQ: cannot write BONDS.SYS' >&2\n";
        QTest::newRow("status 255")
            << OneLineMerge + tail + "exit 255"
            << MergePaneLines({"w"}, {"f"}) + QStringList{" TLQ.DLL ended with status 255.", "TLQ: cannot write BONDS.SYS"}
            << QStringList{};
        // kill -9 $$ ends the script's own shell before it writes MESSAGES.TLW. The pane keeps its
        // three heading lines plus the failure lines, and the missing file's error box still
        // comes.
        QTest::newRow("killed, no MESSAGES.TLW")
            << "printf 'f\\r\\n' > MESSAGES.TLF" + tail + "kill -9 $$"
            << MergePaneLines({}, {}).mid(0, 3)
                   + QStringList{" TLQ.DLL was ended by signal 9 (Killed).", "TLQ: cannot write BONDS.SYS"}
            << QStringList{"Error: File not found \"MESSAGES.TLW\""};
        // Standard error alone adds nothing to the pane when the status is 0.
        QTest::newRow("status 0 with standard error")
            << OneLineMerge + tail << MergePaneLines({"w"}, {"f"}) << QStringList{};
    }
    void mergeMessagesAsTheyStand()
    {
        QFETCH(QString, script);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, boxes);
        WorkDir dir;
        // The script is placed under the program name the editor runs.
        dir.writeScript("TLQ.DLL", script);
        FrontEnd frontEnd;
        TfrmEditorMain *ed = ShowEditor();
        ed->sbtMerge->click();
        QCOMPARE(Boxes(), boxes);
        QCOMPARE(ed->mmMerge->Lines(), lines);
        QVERIFY(ed->mmMerge->isVisible());
        QVERIFY(ed->Merge2->menuAction()->isEnabled());
        // Whichever way the run ended, no busy cursor is left.
        QVERIFY(!QApplication::overrideCursor());
    }

    void mergeFailures()
    {
        WorkDir dir;
        FrontEnd frontEnd;
        TfrmEditorMain *ed = ShowEditor();

        // No merge program: the launcher's error, nothing else changes.
        ed->sbtMerge->click();
        // With no TLQ.DLL in the directory the launcher reports its error, and the pane, its lines
        // and the menu stay as they were.
        QCOMPARE(Boxes(), QStringList{"Error: Failed to excecute program TLQ.DLL. Error Code 2"});
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(ed->mmMerge->isHidden());
        QCOMPARE(ed->mmMerge->Lines(), QStringList{});
        QVERIFY(!ed->Merge2->menuAction()->isEnabled());

        // A program that writes no "MESSAGES.TLW": the lines so far stay,
        // the pane stays hidden.
        Dialogs::ClearRecord();
        // This program writes only MESSAGES.TLF.
        dir.writeScript("TLQ.DLL", "printf 'x\\r\\n' > MESSAGES.TLF");
        ed->Merge1->trigger();
        QCOMPARE(Boxes(), QStringList{"Error: File not found \"MESSAGES.TLW\""});
        // Only the three heading lines were added before the missing file stopped the run.
        QCOMPARE(ed->mmMerge->Lines(), MergePaneLines({}, {}).mid(0, 3));
        QVERIFY(ed->mmMerge->isHidden());
        QVERIFY(!ed->Merge2->menuAction()->isEnabled());

        // After a merge that ran, a failed start leaves pane and menu as
        // they were.
        dir.writeScript("TLQ.DLL", OneLineMerge);
        ed->sbtMerge->click();
        const QStringList shown = MergePaneLines({"w"}, {"f"});
        QCOMPARE(ed->mmMerge->Lines(), shown);
        // The program is removed after a good run, so the next start fails.
        dir.remove("TLQ.DLL");
        Dialogs::ClearRecord();
        ed->sbtMerge->click();
        QCOMPARE(Boxes(), QStringList{"Error: Failed to excecute program TLQ.DLL. Error Code 2"});
        // A start that fails keeps the earlier pane text, its visibility and the enabled menu.
        QCOMPARE(ed->mmMerge->Lines(), shown);
        QVERIFY(ed->mmMerge->isVisible());
        QVERIFY(ed->Merge2->menuAction()->isEnabled());
    }

    void helpAndRollover()
    {
        WorkDir dir;
        FrontEnd frontEnd;
        TfrmEditorMain *ed = ShowEditor();
        // HelpViewer records the last file it was asked to open, which is what shows that Help
        // opened the editor's help file.
        ed->Help2->trigger();
        QCOMPARE(HelpViewer::LastOpened(), QString("EDITOR.HLP"));

        int shown = 0;
        // Runs inside each modal showing, checks that the window is the modal calculator, and
        // counts the showings.
        const auto expectCalculator = [&shown](QDialog *window) {
            QCOMPARE(window, static_cast<QDialog *>(frmRollover));
            QVERIFY(window->isModal());
            ++shown;
        };
        // One action is queued before each showing, since each showing uses one.
        Dialogs::QueueModalAction(expectCalculator);
        ed->btnRollover->click();
        Dialogs::QueueModalAction(expectCalculator);
        ed->Rollover1->trigger();
        QCOMPARE(shown, 2);
        // Both the button and the Tools menu item showed frmRollover modally, once each.
        QCOMPARE(Dialogs::ModalWindowsShown(), (QStringList{"frmRollover", "frmRollover"}));
        QCOMPARE(Boxes(), QStringList{});
    }

    // ---- the rollover calculator --------------------------------------------

    void calculatorDesign()
    {
        WorkDir dir;
        FrontEnd frontEnd;
        TfrmRollover *r = frmRollover;
        QCOMPARE(r->windowTitle(), QString("Rollover Calculator"));
        QCOMPARE(r->size(), QSize(302, 191));
        QCOMPARE(r->pnlHeader->text(), QString("US T-Bonds Rollover Calculator"));
        QCOMPARE(r->grpClose->title(), QString("Close"));
        QCOMPARE(r->mskThisMonth->text(), QString("000-00"));
        QCOMPARE(r->mskLastMonth->text(), QString("000-00"));
        QCOMPARE(r->mskThisMonth->font(), FixedPitchFont(13, true));
        QCOMPARE(r->mskLastMonth->font(), FixedPitchFont(13, true));
        QCOMPARE(r->lblRollover->text(), QString());
        QCOMPARE(r->rdgRollover->title(), QString("New Month"));
        QStringList months;
        for (QAbstractButton *b : r->rdgRolloverItems->buttons())
            months << b->text();
        QCOMPARE(months, (QStringList{"March", "June", "September", "December"}));
        // No month is chosen at start.
        QCOMPARE(r->rdgRolloverItems->checkedId(), -1);
        // The four captions are joined into one string, so one comparison checks all of them and
        // their order.
        QCOMPARE(r->btnHelp->text() + r->btnCalculate->text() + r->btnClear->text() + r->btnExit->text(),
                 QString("&Help&RolloverC&learE&xit"));
        QVERIFY(r->mmRollover->isHidden());
        QVERIFY(r->btnRolloverHelp->isHidden());
    }

    void calculate_data()
    {
        QTest::addColumn<QString>("thisClose");
        QTest::addColumn<QList<int>>("thisBlanks");
        QTest::addColumn<QString>("lastClose");
        QTest::addColumn<QList<int>>("lastBlanks");
        QTest::addColumn<int>("month");   // -1: none chosen (after Clear)
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("cleared");
        const QList<int> none;
        const QString noMonth = "Warning: You have not selected the month yet";
        const QString badTicks = "Warning: You have entered the ticks incorrectly";
        // A price is points times 32 plus ticks. Here 114-22 is 3670 and 115-22 is 3702, and the
        // difference of -32 shows as a sign, three zero-padded digits and the month letter:
        // "-032M".
        QTest::newRow("help example") << "114-22" << none << "115-22" << none << 0 << "-032M" << "" << false;
        // A difference of zero still gets a sign, "-", as the row expects.
        QTest::newRow("equal prices") << "100-00" << none << "100-00" << none << 1 << "-000J" << "" << false;
        // 100-00 is 3200 and 099-16 is 3184; the difference of 16 gives "+016S".
        QTest::newRow("rise") << "100-00" << none << "099-16" << none << 2 << "+016S" << "" << false;
        // 103-04 is 3300 and 100-00 is 3200, so the difference is 100.
        QTest::newRow("+100") << "103-04" << none << "100-00" << none << 3 << "+100D" << "" << false;
        QTest::newRow("-100") << "100-00" << none << "103-04" << none << 0 << "-100M" << "" << false;
        // Padding only sets a minimum of three digits: 150-00 minus 100-00 is 1600, and 999-31 is
        // 31999 ticks.
        QTest::newRow("four digits") << "150-00" << none << "100-00" << none << 0 << "+1600M" << "" << false;
        QTest::newRow("five digits") << "999-31" << none << "000-00" << none << 0 << "+31999M" << "" << false;
        // Ticks of 32 bring the warning, leave no result, reset both boxes to "000-00" and clear
        // the month choice.
        QTest::newRow("this ticks 32") << "100-32" << none << "100-00" << none << 0 << "" << badTicks << true;
        QTest::newRow("last ticks 32") << "100-00" << none << "100-32" << none << 3 << "" << badTicks << true;
        // Clear removes the month choice, but the letter from March stays in MonthLetter.
        QTest::newRow("no month, after Clear with an old letter")
            << "114-22" << none << "115-22" << none << -1 << "" << noMonth << false;
        // A blank in the points is skipped: " 14-00" is 448 and "013-00" is 416, and the
        // difference of 32 gives "+032M".
        QTest::newRow("' 14' reads 14") << "014-00" << QList<int>{0} << "013-00" << none << 0 << "+032M" << ""
                                        << false;
        // A blank between two digits is an error, and the result from the calculation before it
        // stays.
        QTest::newRow("'1 4'") << "114-00" << QList<int>{1} << "013-00" << none << 0 << "-032M"
                               << "Error: '1 4' is not a valid integer value" << false;
        // All-blank ticks are an error as well, and the earlier result stays.
        QTest::newRow("all-blank ticks") << "114-22" << none << "115-22" << QList<int>{4, 5} << 0 << "-032M"
                                         << "Error: '  ' is not a valid integer value" << false;
    }
    void calculate()
    {
        QFETCH(QString, thisClose);
        QFETCH(QList<int>, thisBlanks);
        QFETCH(QString, lastClose);
        QFETCH(QList<int>, lastBlanks);
        QFETCH(int, month);
        QFETCH(QString, result);
        QFETCH(QString, box);
        QFETCH(bool, cleared);
        WorkDir dir;
        FrontEnd frontEnd;
        TfrmRollover *r = frmRollover;
        r->show();
        // A calculation before, with March chosen: the result an error keeps.
        QTest::mouseClick(Month(0), Qt::LeftButton);
        EnterPrice(r->mskThisMonth, "114-22");
        EnterPrice(r->mskLastMonth, "115-22");
        r->btnCalculate->click();
        QCOMPARE(r->lblRollover->text(), QString("-032M"));
        // Rows with no month clear the calculator first, which leaves no month chosen.
        if (month < 0)
            r->btnClear->click();
        EnterPrice(r->mskThisMonth, thisClose, thisBlanks);
        EnterPrice(r->mskLastMonth, lastClose, lastBlanks);
        // The text shown is recorded before Calculate, so the check can tell an error that leaves
        // the boxes alone from one that clears them.
        const QString thisShown = r->mskThisMonth->displayText();
        const QString lastShown = r->mskLastMonth->displayText();
        if (month >= 0)
            QTest::mouseClick(Month(month), Qt::LeftButton);
        r->btnCalculate->click();

        QCOMPARE(Boxes(), box.isEmpty() ? QStringList{} : QStringList{box});
        QCOMPARE(r->lblRollover->text(), result);
        QCOMPARE(r->mskThisMonth->displayText(), cleared ? QString("000-00") : thisShown);
        QCOMPARE(r->mskLastMonth->displayText(), cleared ? QString("000-00") : lastShown);
        // The month stays chosen unless the row cleared it; rows with no month have none.
        QCOMPARE(r->rdgRolloverItems->checkedId(), cleared || month < 0 ? -1 : month);
        // The letter outlives Clear.
        QCOMPARE(r->MonthLetter, QString("MJSD").mid(month < 0 ? 0 : month, 1));
    }

    void calculateTwiceAndClear()
    {
        WorkDir dir;
        FrontEnd frontEnd;
        TfrmRollover *r = frmRollover;
        r->show();
        QTest::mouseClick(Month(1), Qt::LeftButton);
        EnterPrice(r->mskThisMonth, "114-22");
        EnterPrice(r->mskLastMonth, "115-22");
        r->btnCalculate->click();
        // A second Calculate gives the same result, so nothing builds up between clicks.
        r->btnCalculate->click();
        QCOMPARE(r->lblRollover->text(), QString("-032J"));
        // Keys choose a month as a click does.
        r->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(r));
        Month(1)->setFocus();
        // Down moves the choice from June to September, which sets the letter to S just as a click
        // would.
        QTest::keyClick(Month(1), Qt::Key_Down);
        QCOMPARE(r->rdgRolloverItems->checkedId(), 2);
        QCOMPARE(r->MonthLetter, QString("S"));

        r->btnClear->click();
        QCOMPARE(r->mskThisMonth->text(), QString("000-00"));
        QCOMPARE(r->mskLastMonth->text(), QString("000-00"));
        QCOMPARE(r->lblRollover->text(), QString());
        QCOMPARE(r->rdgRolloverItems->checkedId(), -1);
        // Clear removes the choice and the result, but the letter S stays.
        QCOMPARE(r->MonthLetter, QString("S"));
        QCOMPARE(Boxes(), QStringList{});
    }

    // The digits typed into a box at the first showing and after Clear go
    // over its "000-00" from the left.
    void typingAPrice()
    {
        WorkDir dir;
        FrontEnd frontEnd;
        TfrmRollover *r = frmRollover;
        r->show();
        // The five digits fill the five digit positions from the left, skipping the dash.
        QTest::keyClicks(r->mskThisMonth, "11422");
        QTest::keyClicks(r->mskLastMonth, "11522");
        QCOMPARE(r->mskThisMonth->text(), QString("114-22"));
        QCOMPARE(r->mskLastMonth->text(), QString("115-22"));
        r->btnClear->click();
        QTest::keyClicks(r->mskThisMonth, "1");
        // After Clear, a single digit replaces only the first position and leaves the rest of
        // "000-00".
        QCOMPARE(r->mskThisMonth->displayText(), QString("100-00"));
    }

    void helpPane()
    {
        WorkDir dir;
        FrontEnd frontEnd;
        TfrmRollover *r = frmRollover;
        r->show();
        r->btnHelp->click();
        QVERIFY(r->mmRollover->isVisible());
        QVERIFY(r->btnRolloverHelp->isVisible());
        // The help text covers the whole window.
        QCOMPARE(r->mmRollover->geometry(), r->rect());
        QCOMPARE(r->btnRolloverHelp->text(), QString("OK"));
        QCOMPARE(r->mmRollover->Lines(),
                 (QStringList{" Rollover calculation example.", "", " E.g. Switching from December to March.", "",
                              " The MAR contract closed at 114-22. Enter 114-22.",
                              " The DEC contract closed at 115-22. Enter 115-22.", "",
                              " Choose March as the new month, then click on 'Rollover'.",
                              " The difference is -1-00 one full point or 32 ticks.",
                              " The rollover will be displayed as -032M. Enter this in the file.",
                              " Use Friday's close when calculating the rollover."}));
        // The OK button lies below the text, hiding none of it; the text
        // opens at its first line.
        QCOMPARE(r->mmRollover->verticalScrollBar()->value(), 0);
        const QWidget *text = r->mmRollover->viewport();
        // The viewport is mapped into the window's coordinates, then checked not to overlap the OK
        // button.
        QVERIFY(!QRect(text->mapTo(r, QPoint()), text->size()).intersects(r->btnRolloverHelp->geometry()));
        r->btnRolloverHelp->click();
        // OK hides both the text and the button.
        QVERIFY(r->mmRollover->isHidden());
        QVERIFY(r->btnRolloverHelp->isHidden());
    }

    // The calculator is hidden between showings, never reset.
    void stateLastsBetweenShowings()
    {
        WorkDir dir;
        FrontEnd frontEnd;
        // The first showing picks December, calculates, opens the help pane and then leaves by
        // Exit.
        Dialogs::QueueModalAction([](QDialog *) {
            TfrmRollover *r = frmRollover;
            QTest::mouseClick(Month(3), Qt::LeftButton);
            EnterPrice(r->mskThisMonth, "100-00");
            EnterPrice(r->mskLastMonth, "099-16");
            r->btnCalculate->click();
            r->btnHelp->click();
            r->btnExit->click();
            QVERIFY(!r->isVisible());
        });
        // The slot is called directly, the same way the button does, and it returns after the
        // modal showing ends.
        frmEditorMain->btnRolloverClick();
        Dialogs::QueueModalAction([](QDialog *) {
            TfrmRollover *r = frmRollover;
            QCOMPARE(r->mskThisMonth->text(), QString("100-00"));
            QCOMPARE(r->mskLastMonth->text(), QString("099-16"));
            // The earlier inputs and result are all still there, with D from December.
            QCOMPARE(r->lblRollover->text(), QString("+016D"));
            QCOMPARE(r->rdgRolloverItems->checkedId(), 3);
            // The help pane opened before Exit is still shown, so nothing is reset on leaving.
            QVERIFY(r->mmRollover->isVisible());
        });
        frmEditorMain->btnRolloverClick();
        // Each call showed frmRollover modally once.
        QCOMPARE(Dialogs::ModalWindowsShown(), (QStringList{"frmRollover", "frmRollover"}));
        QCOMPARE(Boxes(), QStringList{});
    }
};

QEL_TEST_MAIN(TestEditor)
#include "tst_editor.moc"
