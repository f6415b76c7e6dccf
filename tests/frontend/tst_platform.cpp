// The platform layer: text files, case-insensitive names, the guard of text
// coming into a file's controls, the launcher, the default error handler,
// the message service and the help viewer.
#include "fixture.h"
#include "testmain.h"

#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/helpviewer.h"
#include "platform/inputguard.h"
#include "platform/launcher.h"
#include "logic/qelerror.h"
#include "logic/strtoint.h"
#include "platform/textfiles.h"
#include "platform/widgets.h"

#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTextBrowser>
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

// Raises a QelError from a mouse press with no Guarded wrapper around it, so
// errorInAHandlerEndsOnlyThatHandler can check that an error escaping a plain event handler still
// reaches the application's handler and is shown as a box.
class ThrowingWidget : public QWidget {
protected:
    void mousePressEvent(QMouseEvent *) override { throw QelError("raised outside any guard"); }
};

namespace {
// The controls that hold a file's text, and one whose text is never saved.
enum ControlKind { Pane, Box, Combo, UnsavedPane };
// The ways text comes into them.
enum InputWay { Typed, CtrlV, ShiftInsert, MenuPaste, Dropped, Committed };

QString U(const char16_t *text)
{
    return QString::fromUtf16(text);
}

// The load error of a file one byte above the limit.
QString TooLarge(const QString &name, qint64 limit)
{
    // The tests make files of exactly limit + 1 bytes, so the message's two numbers are known in
    // advance: for a limit of 100 it reads "(101 bytes; at most 100)".
    return QString("File \"%1\" is too large to load (%2 bytes; at most %3).").arg(name).arg(limit + 1).arg(limit);
}
} // namespace

// Each private slot is a Qt Test function; a slot ending in _data adds the rows for the slot of
// the same name without the suffix, which reads each row's columns with QFETCH and runs once per
// row.
class TestPlatform : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test function and every data row; clearing the record of shown boxes and
    // any queued answers or modal actions lets Dialogs::Shown() and BoxTexts() count only what the
    // current row produced.
    void init() { Dialogs::ClearRecord(); Dialogs::ClearQueues(); }

    // Lines as read, and the same bytes written back from them with their
    // line ends: every byte value, lone CRs and every kind of line end.
    void readsLinesAndWritesThemBack_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        // Every byte from 0 to 255 in order. Byte 10 (LF) splits it into two lines, so the
        // expected lines are the decoded bytes 0 to 9 and then the decoded bytes 11 to 255. Byte
        // 13 (CR) is followed by byte 14, not LF, so it is a lone CR and stays inside the second
        // line. Byte 255 ends the file with no line end.
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all.append(char(b));
        QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"};
        QTest::newRow("LF") << QByteArray("a\nb\n") << QStringList{"a", "b"};
        QTest::newRow("no final line end") << QByteArray("a\r\nb") << QStringList{"a", "b"};
        QTest::newRow("mixed line ends") << QByteArray("a\nb\r\nc\nd") << QStringList{"a", "b", "c", "d"};
        QTest::newRow("blank last line kept") << QByteArray("a\r\n\r\n") << QStringList{"a", ""};
        QTest::newRow("line ends only") << QByteArray("\n\r\n") << QStringList{"", ""};
        QTest::newRow("trailing blanks kept") << QByteArray(" x  \r\n") << QStringList{" x  "};
        QTest::newRow("empty file") << QByteArray() << QStringList{};
        // In "X1\r\r\n" only the CR directly before the LF belongs to the line end; the earlier CR
        // stays in the line, as does the inner CR of "A\rB".
        QTest::newRow("lone CRs") << QByteArray("X1\r\r\nA\rB\r\nTHE-END\r\n")
                                  << QStringList{"X1\r", "A\rB", "THE-END"};
        // A CR as the file's very last byte has no LF after it, so it is kept as text and not read
        // as a line end.
        QTest::newRow("CR at the end") << QByteArray("a\r") << QStringList{"a\r"};
        QTest::newRow("code page") << QByteArray("caf\xe9 \x80 \x93q\x94 \x96\r\n")
                                   << QStringList{QString::fromUtf8("caf\xC3\xA9 \xE2\x82\xAC \xE2\x80\x9Cq\xE2\x80\x9D "
                                                                    "\xE2\x80\x93")};
        QTest::newRow("all 256 byte values") << all << QStringList{CodePage::Decode(all.left(10)),
                                                                   CodePage::Decode(all.mid(11))};
    }
    void readsLinesAndWritesThemBack()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        // The bare names passed to TextFiles below reach the files WorkDir writes, while dir.file
        // gives the path of the same file for direct QFile access.
        WorkDir dir(false);
        dir.writeBytes("IN.TXT", bytes);
        // ReadLines records each line end it meets in ends. Passing them back to WriteLines
        // reproduces the input byte for byte, including mixed LF and CR LF and a missing final
        // line end. The second read checks that the overload without ends gives the same lines.
        TextFiles::LineEnds ends;
        QCOMPARE(TextFiles::ReadLines("IN.TXT", &ends), lines);
        QCOMPARE(TextFiles::ReadLines("IN.TXT"), lines);
        TextFiles::WriteLines("OUT.TXT", lines, ends);
        QFile out(dir.file("OUT.TXT"));
        QVERIFY(out.open(QIODevice::ReadOnly));
        QCOMPARE(out.readAll(), bytes);
    }

    // The files' code page as Qt's converter has it: the five unassigned
    // bytes read as the C1 controls of their value and write back as
    // themselves; a character outside it is named, never written.
    void codePage_data()
    {
        // A held character has a byte; -1 marks a character the code page cannot hold. U+0080 is
        // such a row because byte 0x80 decodes to the euro sign, while the five unassigned bytes
        // 0x81, 0x8D, 0x8F, 0x90 and 0x9D map to the code point of their own value.
        QTest::addColumn<int>("byte");   // -1: the code page cannot hold it
        QTest::addColumn<uint>("code");
        QTest::addColumn<QString>("name");
        QTest::newRow("euro") << 0x80 << 0x20ACu << QString::fromUtf8("\"\xE2\x82\xAC\" (U+20AC)");
        QTest::newRow("unassigned 0x81") << 0x81 << 0x81u << "U+0081";
        QTest::newRow("unassigned 0x8D") << 0x8D << 0x8Du << "U+008D";
        QTest::newRow("unassigned 0x8F") << 0x8F << 0x8Fu << "U+008F";
        QTest::newRow("unassigned 0x90") << 0x90 << 0x90u << "U+0090";
        QTest::newRow("unassigned 0x9D") << 0x9D << 0x9Du << "U+009D";
        QTest::newRow("left double quote") << 0x93 << 0x201Cu << QString::fromUtf8("\"\xE2\x80\x9C\" (U+201C)");
        QTest::newRow("en dash") << 0x96 << 0x2013u << QString::fromUtf8("\"\xE2\x80\x93\" (U+2013)");
        QTest::newRow("Y diaeresis") << 0x9F << 0x178u << QString::fromUtf8("\"\xC5\xB8\" (U+0178)");
        QTest::newRow("no-break space") << 0xA0 << 0xA0u << QString::fromUtf8("\"\xC2\xA0\" (U+00A0)");
        QTest::newRow("line feed") << 0x0A << 0x0Au << "U+000A";
        QTest::newRow("C1 control U+0080") << -1 << 0x80u << "U+0080";
        QTest::newRow("A macron") << -1 << 0x100u << QString::fromUtf8("\"\xC4\x80\" (U+0100)");
        QTest::newRow("arrow") << -1 << 0x2192u << QString::fromUtf8("\"\xE2\x86\x92\" (U+2192)");
        QTest::newRow("line separator") << -1 << 0x2028u << "U+2028";
        QTest::newRow("lone CR mark") << -1 << uint(CodePage::LoneCrMark) << QString::fromUtf8("\"\xE2\x86\xB5\" (U+21B5)");
        QTest::newRow("outside the BMP") << -1 << 0x1F600u << QString::fromUtf8("\"\xF0\x9F\x98\x80\" (U+1F600)");
    }
    void codePage()
    {
        QFETCH(int, byte);
        QFETCH(uint, code);
        QFETCH(QString, name);
        // The character follows an "a", so the round trip is checked on a byte inside a longer
        // text and not only on a lone byte.
        const char32_t c = code;
        const QString text = QStringLiteral("a") + QString::fromUcs4(&c, 1);
        QCOMPARE(CodePage::NameOf(c), name);
        QCOMPARE(CodePage::Holds(c), byte >= 0);
        // For a held character, decoding "a" plus its byte gives the text, encoding the text gives
        // the bytes back, and FirstNotHeld finds nothing.
        if (byte >= 0) {
            const QByteArray bytes = QByteArray("a") + char(byte);
            QCOMPARE(CodePage::Decode(bytes), text);
            QCOMPARE(CodePage::Encode(text), bytes);
            QVERIFY(!CodePage::FirstNotHeld(text));
            return;
        }
        // For a character the code page cannot hold, FirstNotHeld names that exact character. A
        // write containing it must then fail without touching the existing file.
        QCOMPARE(CodePage::FirstNotHeld(text), std::optional<char32_t>(c));
        WorkDir dir(false);
        dir.writeBytes("OUT.TXT", "old\r\n");
        // The held line "x" comes before the offending one, so a write that changed the file as it
        // went would already have altered OUT.TXT; the old bytes read back below show nothing was
        // written.
        try {
            TextFiles::WriteLines("OUT.TXT", {"x", text});
            QFAIL("written");
        } catch (const QelError &error) {
            QCOMPARE(error.message(),
                     "Write error on file \"OUT.TXT\". The character " + name + " cannot be stored in the file.");
        }
        QFile kept(dir.file("OUT.TXT"));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("old\r\n"));
    }

    // Text that comes into a control holding a file's text, by every way in:
    // brought to its composed form; in a one-line box a paste loses one
    // line end at its end; refused with a box that names the characters the
    // code page cannot hold (the mark of a lone CR among them) or the line
    // break, and then the control, its modified flag and the input method's
    // pre-edit area are as they were. A pane whose text is never saved takes
    // anything.
    void guardedInput_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("way");
        QTest::addColumn<QString>("given");
        // When input is refused, the expected text is empty, because every row starts from an
        // empty control.
        QTest::addColumn<QString>("entered");   // the control's text after
        // The texts of the boxes shown, in order; an empty list means the input was taken without
        // a box.
        QTest::addColumn<QStringList>("boxes");
        // One box per refused character, used when typing enters characters one at a time.
        const auto one = [](const QString &name) {
            return "The character " + name + " cannot be stored in the file and was not entered.";
        };
        // One box listing every refused character of a single paste, drop or commit, with ", " and
        // a final " and ".
        const auto several = [](const QString &names) {
            return "The characters " + names + " cannot be stored in the file and were not entered.";
        };
        const QString oneLine = "The box holds one line: a line break cannot be entered.";
        const QString mark = U(u"\"\u21B5\" (U+21B5)"), arrow = U(u"\"\u2192\" (U+2192)"),
                      omega = U(u"\"\u03A9\" (U+03A9)"), smile = U(u"\"\U0001F600\" (U+1F600)");
        const char *const kinds[] = {"pane", "one-line box", "combo box", "unsaved pane"};
        const char *const ways[] = {"typed", "Ctrl+V", "Shift+Insert", "menu paste", "dropped", "committed"};
        const auto row = [&](int kind, int way, const char *what, const QString &given, const QString &entered,
                             const QStringList &boxes) {
            QTest::addRow("%s, %s, %s", kinds[kind], ways[way], what) << kind << way << given << entered << boxes;
        };
        // Every guarded kind of control is tried with typing, Ctrl+V, a drop and an input-method
        // commit. Shift+Insert and the context-menu paste are added below for the box and the
        // combo box only.
        for (const int kind : {Pane, Box, Combo}) {
            for (const int way : {Typed, CtrlV, Dropped, Committed}) {
                const bool typed = way == Typed;
                const QString held = U(u"E\u20AC\u201Cq\u201D \u00E9");
                row(kind, way, "code page", held, held, {});
                row(kind, way, "lone CR mark", U(u"A\u21B5B"), typed ? "AB" : "", {one(mark)});
                // The euro sign is held, while the arrow, omega and U+1F600 are not. Typed, this
                // gives "PASTE€ABZ" and three boxes; pasted, it gives nothing and one box naming
                // all three.
                row(kind, way, "mixed", U(u"PASTE\u20ACA\u2192B\u03A9\U0001F600Z"), typed ? U(u"PASTE\u20ACABZ") : QString(),
                    typed ? QStringList{one(arrow), one(omega), one(smile)}
                          : QStringList{several(arrow + ", " + omega + " and " + smile)});
                // The letter e followed by a combining acute accent is stored as the single
                // precomposed é.
                row(kind, way, "decomposed", U(u"cafe\u0301"), U(u"caf\u00E9"), {});
                // Characters that do not print are text, not commands.
                row(kind, way, "format character", U(u"a\u200Bb"), typed ? "ab" : "", {one("U+200B")});
                row(kind, way, "private use", U(u"a\uE000b"), typed ? "ab" : "", {one("U+E000")});
                // The rows below this point apply only to whole inserts, not to typing.
                if (typed)
                    continue;
                row(kind, way, "two refused", U(u"\u2192x\u03A9"), "", {several(arrow + " and " + omega)});
                // Six characters, but the arrow appears twice, so the box counts five distinct
                // ones: arrow, omega and U+1F600 are named, and U+0100 and U+0141 make "2 more". A
                // repeated character is counted once.
                row(kind, way, "and N more", U(u"\u2192\u03A9\u2192\U0001F600\u0100\u0141"), "",
                    {several(arrow + ", " + omega + ", " + smile + " and 2 more")});
                // A pane holds many lines, so line breaks in pasted or dropped text go in as they
                // are.
                if (kind == Pane) {
                    row(kind, way, "line breaks", "two\nlines", "two\nlines", {});
                    continue;
                }
                // A paste or drop into a one-line control loses a single line end at its end, but
                // an input-method commit does not, so a committed "line\n" is refused. With two
                // trailing LFs only one is dropped, and the remaining break gets the text refused.
                const bool pasted = way != Committed;
                row(kind, way, "trailing LF", "line\n", pasted ? "line" : "", pasted ? QStringList{} : QStringList{oneLine});
                row(kind, way, "trailing CR LF", "line\r\n", pasted ? "line" : "",
                    pasted ? QStringList{} : QStringList{oneLine});
                row(kind, way, "two trailing LFs", "line\n\n", "", {oneLine});
                row(kind, way, "inner line break", "two\nlines\n", "", {oneLine});
            }
        }
        // Shift+Insert and the context menu's Paste on the one-line box go through the same guard
        // as Ctrl+V.
        for (const int way : {ShiftInsert, MenuPaste}) {
            row(Box, way, "lone CR mark", U(u"A\u21B5B"), "", {one(mark)});
            row(Box, way, "trailing LF", "line\n", "line", {});
        }
        row(Combo, ShiftInsert, "lone CR mark", U(u"A\u21B5B"), "", {one(mark)});
        // A pane whose text is never saved is left unguarded: the lone-CR mark, the arrow and
        // U+1F600 all go in by every way, with no box.
        for (const int way : {Typed, CtrlV, Dropped, Committed})
            row(UnsavedPane, way, "anything", U(u"A\u21B5B\u2192\U0001F600"), U(u"A\u21B5B\u2192\U0001F600"), {});
    }
    void guardedInput()
    {
        QFETCH(int, kind);
        QFETCH(int, way);
        QFETCH(QString, given);
        QFETCH(QString, entered);
        QFETCH(QStringList, boxes);
        QWidget window;
        TMemo *pane = nullptr;
        QLineEdit *box = nullptr;
        QWidget *control = nullptr;
        // UnsavedPane uses the same TMemo with file-text holding switched off. For the combo box
        // the text is read from, and the context menu sent to, its inner line edit.
        if (kind == Pane || kind == UnsavedPane) {
            control = pane = new TMemo(&window);
            pane->SetHoldsFileText(kind == Pane);
        } else if (kind == Box) {
            control = box = new QLineEdit(&window);
            GuardFileText(box);
        } else {
            auto *combo = new QComboBox(&window);
            combo->setEditable(true);
            GuardFileText(combo);
            control = combo;
            box = combo->lineEdit();
        }
        control->resize(300, 100);
        window.show();
        // The window must be exposed before key clicks and input-method events are sent to it.
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // The caret rectangle before any pre-edit. After the pre-edit it must differ, which shows
        // the pre-edit text appeared. After a refused commit it must match again, which shows the
        // pre-edit area was cleared as well.
        const QVariant caret = control->inputMethodQuery(Qt::ImCursorRectangle);
        QMimeData dragged;
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
        // A pre-edit string with no attributes, then a separate event that carries only the commit
        // string.
        QInputMethodEvent preedit(QStringLiteral("pre"), {});
        QInputMethodEvent commit;
        switch (way) {
        case Typed:
            TypeText(control, given);
            break;
        case CtrlV:
        case ShiftInsert:
            QGuiApplication::clipboard()->setText(given);
            if (way == CtrlV)
                QTest::keyClick(control, Qt::Key_V, Qt::ControlModifier);
            else
                QTest::keyClick(control, Qt::Key_Insert, Qt::ShiftModifier);
            break;
        case MenuPaste: {
            QGuiApplication::clipboard()->setText(given);
            // Opens the line edit's own context menu at (5, 5), then triggers every action whose
            // text starts with "&Paste" on the popup that appears.
            QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(5, 5), box->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(box, &menuEvent);
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            QVERIFY(menu);
            for (QAction *action : menu->actions()) {
                if (action->text().startsWith("&Paste"))
                    action->trigger();
            }
            menu->close();
            break;
        }
        case Dropped: {
            dragged.setText(given);
            QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
            // A pane takes drag events on its viewport, a box on itself.
            QApplication::sendEvent(pane ? pane->viewport() : box, &enter);   // makes it the drop's target
            QVERIFY(enter.isAccepted());
            QApplication::sendEvent(pane ? pane->viewport() : box, &drop);
            QCOMPARE(drop.isAccepted(), boxes.isEmpty());   // a refused move leaves the text where it was
            break;
        }
        case Committed:
            QApplication::sendEvent(control, &preedit);
            QVERIFY(control->inputMethodQuery(Qt::ImCursorRectangle) != caret);   // the pre-edit text shows
            commit.setCommitString(given);
            QApplication::sendEvent(control, &commit);
            // A refused commit must not leave the pre-edit text behind: the caret is back where it
            // was before the pre-edit started.
            if (!boxes.isEmpty())
                QCOMPARE(control->inputMethodQuery(Qt::ImCursorRectangle), caret);
            break;
        }
        // Besides the text, the modified flag must be set only when something went in, so a
        // refused insert leaves the control unmodified.
        QCOMPARE(pane ? pane->toPlainText() : box->text(), entered);
        QCOMPARE(pane ? pane->document()->isModified() : box->isModified(), !entered.isEmpty());
        QCOMPARE(BoxTexts(), boxes);
        // Every refusal is shown as a warning, never as an error.
        for (const BoxRecord &shown : Dialogs::Shown())
            QCOMPARE(shown.type, BoxType::Warning);
    }

    // A refused drop ends the drag: the pane does not go on scrolling as a
    // drag held at its edge makes it.
    void refusedDropEndsTheDrag()
    {
        TMemo pane;
        // Three hundred lines in a pane 100 pixels high give a scroll bar with room to move. The
        // point three pixels above the viewport's bottom lies where a drag held at the edge
        // scrolls the pane.
        pane.SetScrollBars(ScrollBars::Vertical);
        pane.SetLines(QStringList(300, "line"));
        pane.resize(200, 100);
        pane.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        QMimeData dragged;
        // An arrow cannot be stored, so the drop is refused.
        dragged.setText(U(u"\u2192"));
        const QPoint edge(20, pane.viewport()->height() - 3);
        QDragEnterEvent enter(edge, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(pane.viewport(), &enter);
        QDragMoveEvent move(edge, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(pane.viewport(), &move);
        QDropEvent drop(edge, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(pane.viewport(), &drop);
        QVERIFY(!drop.isAccepted());
        // If the refused drop had left the drag running, the edge scrolling would go on and the
        // value would change during the 600 ms wait. The single box is the refusal of the arrow.
        const int scrolled = pane.verticalScrollBar()->value();
        QTest::qWait(600);
        QCOMPARE(pane.verticalScrollBar()->value(), scrolled);
        QCOMPARE(BoxTexts().size(), 1);
    }

    // A file above the load limit is refused before a byte of it is read,
    // text or picture (sparse files make the sizes cheap).
    void filesAboveTheLoadLimitAreRefused()
    {
        WorkDir dir(false);
        // resize on a new, empty file makes it limit + 1 bytes long without writing that many
        // bytes. This is done for the text load limit and for the picture limit.
        for (const auto &[name, limit] : {std::pair{"BIG.TXT", TextFiles::LoadLimit}, {"BIG.BMP", TextFiles::PictureLimit}}) {
            QFile file(dir.file(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.resize(limit + 1));
        }
        try {
            // The lower-case name still finds BIG.TXT, and the error quotes the name exactly as
            // the caller gave it.
            TextFiles::ReadLines("big.txt");
            QFAIL("loaded");
        } catch (const QelError &error) {
            QCOMPARE(error.message(), TooLarge("big.txt", TextFiles::LoadLimit));
        }
        // A picture load is checked against its own limit, PictureLimit, and not against the text
        // limit.
        TImage picture;
        try {
            picture.LoadFromFile("BIG.BMP");
            QFAIL("loaded");
        } catch (const QelError &error) {
            QCOMPARE(error.message(), TooLarge("BIG.BMP", TextFiles::PictureLimit));
        }
    }

    // The file's bytes, its line count and its longest line, each taken at
    // its limit and refused one above it, as every window refuses a file it
    // cannot load. A line's length counts a lone CR but not the CR of a
    // CR LF; a last line without an end counts as a line.
    void lineBoundsOfALoad_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<int>("count");
        QTest::addColumn<QByteArray>("tail");
        QTest::addColumn<QString>("refused");
        const int most = TextFiles::LineCountLimit;
        const QByteArray longest(TextFiles::LineLimit, 'x');
        // As many lines as are taken, as long as makes LoadLimit bytes.
        QTest::newRow("bytes and lines at their limits")
            << QByteArray(TextFiles::LoadLimit / most - 2, 'x') + "\r\n" << most << QByteArray() << QString();
        QTest::newRow("lines at the limit") << QByteArray("\n") << most << QByteArray() << QString();
        QTest::newRow("a line more") << QByteArray("\n") << most + 1 << QByteArray()
                                     << QString("(%1 lines; at most %2)").arg(most + 1).arg(most);
        // A final "x" with no line end counts as one more line, giving most + 1 lines, which is
        // refused just as an ended extra line would be.
        QTest::newRow("a last line without an end") << QByteArray("\n") << most << QByteArray("x")
                                                    << QString("(%1 lines; at most %2)").arg(most + 1).arg(most);
        // Two lines of exactly LineLimit characters: the first ends in CR LF, whose CR is not
        // counted, and the last has no end.
        QTest::newRow("longest lines") << longest + "\r\n" << 2 << longest << QString();
        QTest::newRow("a character more") << QByteArray("a\r\n") << 1 << longest + "\n" + longest + "x"
                                          << "(line 3 has 65537 characters; at most 65536)";
        QTest::newRow("a lone CR") << longest + "\n" << 1 << longest + "\r"
                                   << "(line 2 has 65537 characters; at most 65536)";
    }
    void lineBoundsOfALoad()
    {
        QFETCH(QByteArray, line);
        QFETCH(int, count);
        QFETCH(QByteArray, tail);
        QFETCH(QString, refused);
        WorkDir dir(false);
        // The file is count copies of line, followed by tail.
        dir.writeBytes("LOAD.TXT", line.repeated(count) + tail);
        try {
            const QStringList lines = TextFiles::ReadLines("LOAD.TXT");
            QVERIFY2(refused.isEmpty(), "loaded");
            QCOMPARE(lines.size(), count + (tail.isEmpty() ? 0 : 1));
            // The first line read must be the row's line without its line end; the test lines are
            // plain ASCII, so Latin-1 conversion is enough.
            QCOMPARE(lines.first(), QString::fromLatin1(line.trimmed()));
        } catch (const QelError &error) {
            QCOMPARE(error.message(), "File \"LOAD.TXT\" is too large to load " + refused + ".");
        }
    }

    // A load holds what the file holds, not what the limit allows. A file
    // with no size of its own, a pipe, is read to its end in steps, and
    // refused once it has given more than the limit.
    void loadTakesWhatTheFileHolds()
    {
        WorkDir dir(false);
        dir.writeBytes("SMALL.TXT", "a\r\n");
        // A regular file has a known size, so the buffer is sized to what the file holds. A
        // capacity under 64 for three bytes shows the reader did not reserve room for the whole
        // load limit.
        const QByteArray small = TextFiles::ReadBytesToLoad("SMALL.TXT");
        QCOMPARE(small, QByteArray("a\r\n"));
        QVERIFY2(small.capacity() < 64, QByteArray::number(small.capacity()));

        // A named pipe has no size of its own, so the reader cannot check the limit before reading
        // and has to count as it reads.
        QCOMPARE(mkfifo(qPrintable(dir.file("PIPE.TXT")), 0600), 0);
        const auto previous = std::signal(SIGPIPE, SIG_IGN);   // the reader stops at the limit
        const auto restore = qScopeGuard([previous] { std::signal(SIGPIPE, previous); });
        // 200000 bytes are 50000 whole "ab\r\n" lines, under the limit; LoadLimit + 1 bytes must
        // be refused.
        for (const qint64 size : {qint64(200000), TextFiles::LoadLimit + 1}) {
            // Opening a pipe for writing blocks until a reader opens it, so the writer has to run
            // on its own thread while ReadLines reads on this one.
            std::thread writer([&] {
                const int fd = ::open(qPrintable(dir.file("PIPE.TXT")), O_WRONLY);
                const QByteArray chunk = QByteArray("ab\r\n").repeated(64 * 1024);
                // The writer sends chunks of at most 256 KiB and stops at the first failed write.
                // That is what happens once the reader, having passed the limit, closes its end,
                // given that SIGPIPE is ignored.
                for (qint64 left = size; left > 0;) {
                    const ssize_t wrote = ::write(fd, chunk.constData(), std::min<qint64>(left, chunk.size()));
                    if (wrote <= 0)
                        break;
                    left -= wrote;
                }
                ::close(fd);
            });
            QStringList lines;
            QString refused;
            try {
                lines = TextFiles::ReadLines("PIPE.TXT");
            } catch (const QelError &error) {
                refused = error.message();
            }
            // The writer has finished, and closed its end, before the results are checked.
            writer.join();
            if (size > TextFiles::LoadLimit) {
                // The size of a pipe is never known, so the message says "more than" the limit
                // rather than giving a byte count.
                QCOMPARE(refused, QString("File \"PIPE.TXT\" is too large to load (more than %1 bytes; at most %1).")
                                      .arg(TextFiles::LoadLimit));
            } else {
                QCOMPARE(refused, QString());
                // The 200000 bytes are whole "ab\r\n" lines: 200000 / 4 = 50000 lines, the last of
                // them "ab".
                QCOMPARE(lines.size(), size / 4);
                QCOMPARE(lines.last(), QString("ab"));
            }
        }
    }

    void writesCrLfAndRoundTrips()
    {
        WorkDir dir(false);
        // Latin-1 é and t with two trailing blanks, an empty line and "end". Each line is written
        // as code-page bytes followed by CR LF, and the longer old content must be gone entirely,
        // not just overwritten at the front.
        const QStringList lines{QString::fromLatin1("\xe9t\xe9  "), "", "end"};
        dir.writeBytes("OUT.TXT", "old content that is longer\r\n");
        TextFiles::WriteLines("OUT.TXT", lines);
        QFile file(dir.file("OUT.TXT"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("\xe9t\xe9  \r\n\r\nend\r\n"));
        QCOMPARE(TextFiles::ReadLines("OUT.TXT"), lines);
    }

    // A write or a copy that cannot finish leaves the target byte for byte as
    // it was: a size limit that cuts the file, a directory under the name.
    void failedWritesKeepTheOldFile_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("sizeLimit");
        QTest::addColumn<bool>("copy");
        QTest::newRow("write, size limit") << "OUT.TXT" << true << false;
        QTest::newRow("copy, size limit") << "OUT.TXT" << true << true;
        QTest::newRow("write, directory in the way") << "DIR.TXT" << false << false;
        QTest::newRow("copy, directory in the way") << "DIR.TXT" << false << true;
    }
    void failedWritesKeepTheOldFile()
    {
        QFETCH(QString, target);
        QFETCH(bool, sizeLimit);
        QFETCH(bool, copy);
        WorkDir dir(false);
        // The 5000-byte old file must survive unchanged. The new text is 100 lines of 58
        // characters plus CR LF, 6000 bytes, more than the 4096-byte limit set below allows.
        const QByteArray old(5000, 'o');
        dir.writeBytes("OUT.TXT", old);
        QVERIFY(QDir(dir.path()).mkdir("DIR.TXT"));
        const QStringList lines(100, QString(58, QLatin1Char('n')));   // 6000 bytes
        dir.writeLines("SOURCE.TXT", lines);

        // The current file-size limit is saved so it can be restored right after the write or
        // copy.
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        if (sizeLimit) {
            // Without this, going past RLIMIT_FSIZE would send SIGXFSZ and end the test process;
            // ignoring it makes the write fail with an error instead.
            signal(SIGXFSZ, SIG_IGN);
            rlimit low = saved;
            low.rlim_cur = 4096;
            QCOMPARE(setrlimit(RLIMIT_FSIZE, &low), 0);
        }
        bool failed = false;
        QString message;
        if (copy) {
            failed = !Files::CopyFile("SOURCE.TXT", target);
        } else {
            try {
                TextFiles::WriteLines(target, lines);
            } catch (const QelError &error) {
                failed = true;
                message = error.message();
            }
        }
        // The limit is restored before any check, because a failed QVERIFY returns from the test
        // at once and would leave the process limited.
        setrlimit(RLIMIT_FSIZE, &saved);
        QVERIFY(failed);
        // The system's reason, not "Unknown error".
        if (!copy && sizeLimit)
            QCOMPARE(message, "Write error on file \"OUT.TXT\". File too large");
        if (!copy && !sizeLimit)
            QCOMPARE(message, "Cannot create file \"DIR.TXT\". Filename refers to a directory");
        QFile kept(dir.file("OUT.TXT"));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), old);
        QVERIFY(QFileInfo(dir.file("DIR.TXT")).isDir());
        // Only OUT.TXT and SOURCE.TXT may remain as files, hidden ones included, so a failed write
        // or copy leaves no temporary file beside the target. DIR.TXT is a directory and is not
        // counted.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);   // no leftovers
    }

    void integerRule_data()
    {
        // Decimal numbers may have leading spaces and one sign, but no tab and nothing trailing.
        // Hexadecimal takes a $, x, X, 0x or 0X prefix, with no sign before it, and its 32 bits
        // are read as a signed int. Leading zeros never count toward the width.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("value");
        QTest::newRow("digits") << "10" << true << 10;
        QTest::newRow("leading blanks") << "   10" << true << 10;
        QTest::newRow("plus") << "+7" << true << 7;
        QTest::newRow("minus after blanks") << "  -7" << true << -7;
        QTest::newRow("largest") << "2147483647" << true << 2147483647;
        // The expected value is written as -2147483647 - 1 because the literal 2147483648 does not
        // fit an int.
        QTest::newRow("smallest") << "-2147483648" << true << int(-2147483647 - 1);
        QTest::newRow("leading zeros") << "000000000000000000012" << true << 12;
        QTest::newRow("one past largest") << "2147483648" << false << 0;
        QTest::newRow("two past largest") << "2147483649" << false << 0;
        QTest::newRow("one past smallest") << "-2147483649" << false << 0;
        QTest::newRow("very long") << QString(400, QLatin1Char('9')) << false << 0;
        QTest::newRow("dollar") << "$1F" << true << 31;
        // A lone x is a hex prefix, so "x10" is 16.
        QTest::newRow("x") << "x10" << true << 16;
        QTest::newRow("X, upper case digits") << "XFF" << true << 255;
        QTest::newRow("0X after blanks, mixed case") << "  0XaB" << true << 171;
        QTest::newRow("0x") << "0x7fffffff" << true << 2147483647;
        // All 32 bits set read as the signed value -1, and $80000000 reads as the smallest int.
        QTest::newRow("0X, signed pattern") << "0XFFFFFFFF" << true << -1;
        QTest::newRow("hex smallest") << "$80000000" << true << int(-2147483647 - 1);
        QTest::newRow("hex leading zeros") << "$000000000001" << true << 1;
        QTest::newRow("hex too wide") << "$100000000" << false << 0;
        QTest::newRow("hex very long") << "$" + QString(300, QLatin1Char('F')) << false << 0;
        QTest::newRow("prefix alone") << "$" << false << 0;
        QTest::newRow("0x alone") << "0x" << false << 0;
        QTest::newRow("sign before prefix") << "-$10" << false << 0;
        QTest::newRow("plus before prefix") << "+0x10" << false << 0;
        QTest::newRow("hex digit out of range") << "$1G" << false << 0;
        QTest::newRow("blank after sign") << "- 5" << false << 0;
        QTest::newRow("letter inside") << "20x0" << false << 0;
        QTest::newRow("empty") << "" << false << 0;
        QTest::newRow("blanks only") << "   " << false << 0;
        QTest::newRow("sign alone") << "-" << false << 0;
        QTest::newRow("trailing blank") << "10 " << false << 0;
        QTest::newRow("inner blank") << "1 0" << false << 0;
        QTest::newRow("hex digit in decimal") << "1A" << false << 0;
        QTest::newRow("tab before") << "\t5" << false << 0;
    }
    void integerRule()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(int, value);
        // TryStrToInt must accept exactly the texts StrToInt accepts. A refused text raises a
        // QelError that quotes it as given, blanks included.
        QCOMPARE(TryStrToInt(text).has_value(), valid);
        if (valid) {
            QCOMPARE(StrToInt(text), value);
        } else {
            try {
                StrToInt(text);
                QFAIL("no error raised");
            } catch (const QelError &error) {
                QCOMPARE(error.message(), QStringLiteral("'%1' is not a valid integer value").arg(text));
            }
        }
    }

    void missingFileRaisesWithItsName()
    {
        WorkDir dir(false);
        try {
            TextFiles::ReadLines("MESSAGES.MVR");
            QFAIL("no error raised");
        } catch (const QelError &error) {
            QVERIFY2(error.message().contains("MESSAGES.MVR"), qPrintable(error.message()));
        }
    }

    void columnsOfShortLinesAreBlanks()
    {
        // The column is 1-based: "GL" and 14 blanks fill columns 1 to 16, so columns 17 to 23 are
        // "05JAN01". Columns past the end of a short line come back as blanks, so the result
        // always has the requested width, as the empty and one-character lines show.
        QCOMPARE(Columns::Take("GL              05JAN01", 17, 7), QString("05JAN01"));
        QCOMPARE(Columns::Take("GL   05", 17, 7), QString("       "));
        QCOMPARE(Columns::Take("", 1, 2), QString("  "));
        QCOMPARE(Columns::Take("G", 1, 2), QString("G "));
    }

    void namesMatchIgnoringCase()
    {
        WorkDir dir(false);
        // The file exists only as Splash.bmp. Lookups in any case find it, while "SPLASH.BM" must
        // not match as a prefix.
        dir.writeBytes("Splash.bmp", "x");
        QVERIFY(Files::FileExists("SPLASH.BMP"));
        QVERIFY(Files::FileExists("splash.bmp"));
        QVERIFY(!Files::FileExists("SPLASH.BM"));
        dir.writeBytes("COPY.BMP", "old");
        // The copy replaces the existing COPY.BMP under its existing name rather than creating a
        // second file called copy.bmp.
        QVERIFY(Files::CopyFile("splash.BMP", "copy.bmp"));   // replaces the existing COPY.BMP
        QCOMPARE(dir.readLines("COPY.BMP"), QStringList{"x"});
        QVERIFY(!dir.exists("copy.bmp"));
        // The delete finds Splash.bmp through a differently cased name; once it is gone, a second
        // delete returns false.
        QVERIFY(Files::DeleteFile("SPLASH.bmp"));
        QVERIFY(!dir.exists("Splash.bmp"));
        QVERIFY(!Files::DeleteFile("SPLASH.BMP"));
    }

    void launcherRunsTheFileInTheCurrentDirectory()
    {
        WorkDir dir(false);
        // The script writes its $0 into RAN.TXT, and its exit code 3 comes back as the call's
        // result.
        dir.writeScript("MVR.DLL", "echo to-dev-null\necho \"$0\" > RAN.TXT\nexit 3");
        QCOMPARE(RunProgramAndWait("MVR.DLL", "MVR.DLL", true), 3u);
        QCOMPARE(TextFiles::ReadLines("RAN.TXT"), QStringList{"MVR.DLL"});

        // The child inherits none of our handles, even one left inheritable.
        const int opened = ::open("/dev/null", O_RDONLY);
        // dup2 places an inheritable descriptor at the fixed number 57, which the child script
        // then looks for under /proc/self/fd.
        const int inheritable = ::dup2(opened, 57);
        ::close(opened);
        QCOMPARE(inheritable, 57);
        dir.writeScript("KQ4.DLL", "if [ -e /proc/self/fd/57 ]; then echo inherited; else echo none; fi > FDS.TXT");
        RunProgramAndWait("KQ4.DLL", "KQ4.DLL", true);
        ::close(inheritable);
        QCOMPARE(TextFiles::ReadLines("FDS.TXT"), QStringList{"none"});
    }

    void launcherReportsTheSystemErrorCode_data()
    {
        QTest::addColumn<QString>("program");
        // "sh" exists on PATH but not in the work directory. Both rows end with the same error
        // code, which shows the program name is not looked up on PATH.
        QTest::newRow("missing file") << "PXD.DLL";
        QTest::newRow("on PATH but not here") << "sh";
    }
    void launcherReportsTheSystemErrorCode()
    {
        QFETCH(QString, program);
        WorkDir dir(false);
        try {
            RunProgramAndWait(program, program, true);
            QFAIL("no error raised");
        } catch (const QelError &error) {
            QCOMPARE(error.message(), "Failed to excecute program " + program + ". Error Code 2");
        }
    }

    // How a program ended and the end of its standard error; standard output
    // is not taken, and none of the pipe's ends is left open here.
    void launcherTellsHowTheProgramEnded_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("signal");
        QTest::addColumn<QByteArray>("tail");
        QTest::newRow("fatal error") << "echo out; echo 'MVR: file error 30' >&2; exit 255" << 255 << 0
                                     << QByteArray("MVR: file error 30\n");
        // The shell kills itself with signal 9, so there is no exit status, and what it wrote to
        // standard error before dying is still kept.
        QTest::newRow("killed") << "printf 'before' >&2; kill -9 $$" << 0 << 9 << QByteArray("before");
        QTest::newRow("ran") << "exit 0" << 0 << 0 << QByteArray();
    }
    void launcherTellsHowTheProgramEnded()
    {
        QFETCH(QString, script);
        QFETCH(int, status);
        QFETCH(int, signal);
        QFETCH(QByteArray, tail);
        WorkDir dir(false);
        dir.writeScript("MVR.DLL", script);
        // Comparing the number of open descriptors before and after the run shows that every pipe
        // end opened for the child was closed.
        const int openBefore = QDir("/proc/self/fd").count();
        ProgramOutcome outcome;
        // The returned code is 128 plus the signal number for a killed program, so 137 for signal
        // 9, and the exit status otherwise.
        QCOMPARE(RunProgramAndWait("MVR.DLL", "MVR.DLL", true, &outcome), uint32_t(signal ? 128 + signal : status));
        QCOMPARE(QDir("/proc/self/fd").count(), openBefore);
        QCOMPARE(outcome.exitStatus, status);
        QCOMPARE(outcome.signalNumber, signal);
        QCOMPARE(outcome.errorTail, tail);
        QVERIFY(!outcome.errorCut);
    }

    // Far more than a pipe holds: the program is never blocked, and only the
    // last bytes are kept.
    void launcherKeepsTheTailOfStandardError()
    {
        WorkDir dir(false);
        // 300000 "x" bytes and then " last line" go to standard error, far more than a pipe buffer
        // holds. The launcher has to keep draining the pipe so the script can finish, and it keeps
        // only the last ErrorTailBound bytes, marking the tail as cut.
        dir.writeScript("MVR.DLL", "head -c 300000 /dev/zero | tr '\\000' x >&2; echo ' last line' >&2; exit 1");
        ProgramOutcome outcome;
        RunProgramAndWait("MVR.DLL", "MVR.DLL", true, &outcome);
        QCOMPARE(outcome.exitStatus, 1);
        QVERIFY(outcome.errorCut);
        QCOMPARE(outcome.errorTail.size(), ProgramOutcome::ErrorTailBound);
        QVERIFY(outcome.errorTail.endsWith("xxx last line\n"));
        // A cut tail is reported with "..." at its front. The kept bytes are 4085 x's and " last
        // line\n", 11 bytes, which makes 4096 in all, and the report line drops the final newline.
        const QString kept = "..." + QString(4096 - 11, 'x') + " last line";
        QCOMPARE(FailureReport("MVR.DLL", outcome), (QStringList{" MVR.DLL ended with status 1.", kept}));
    }

    // A program it started holds standard error open after the program
    // ended: the wait ends with the program, not with the pipe.
    void launcherDoesNotWaitForWhatTheProgramLeftRunning()
    {
        WorkDir dir(false);
        // The background sleep inherits standard error and keeps the pipe open for 30 seconds
        // after the script exits with status 4. Its pid is saved so the test can kill it.
        dir.writeScript("MVR.DLL", "sleep 30 &\necho $! > SLEEP.PID\necho 'left running' >&2\nexit 4");
        QElapsedTimer timer;
        timer.start();
        ProgramOutcome outcome;
        RunProgramAndWait("MVR.DLL", "MVR.DLL", true, &outcome);
        const qint64 elapsed = timer.elapsed();
        const QStringList pid = dir.readLines("SLEEP.PID");
        QVERIFY(!pid.isEmpty());
        ::kill(pid.first().toInt(), SIGKILL);
        QVERIFY2(elapsed < 5000, qPrintable(QString::number(elapsed)));
        QCOMPARE(outcome.exitStatus, 4);
        QCOMPARE(outcome.errorTail, QByteArray("left running\n"));
    }

    // The report lines: none for status 0, else how the program ended and
    // its standard error as lines in the files' code page.
    void failureReport_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("signal");
        QTest::addColumn<QByteArray>("tail");
        QTest::addColumn<bool>("cut");
        QTest::addColumn<QStringList>("lines");
        // With status 0, nothing is reported, even when the program wrote to standard error.
        QTest::newRow("status 0 hides standard error") << 0 << 0 << QByteArray("warning\n") << false << QStringList{};
        QTest::newRow("status, nothing written")
            << 255 << 0 << QByteArray() << false << QStringList{" TLQ.DLL ended with status 255."};
        // CR LF and LF both end a line, the empty line is kept, byte 0x80 is decoded through the
        // code page to the euro sign, and a last line without an end is still reported.
        QTest::newRow("CR LF, LF, no last line end, code page")
            << 2 << 0 << QByteArray("one\r\n\ntwo \x80\nthree") << false
            << QStringList{" TLQ.DLL ended with status 2.", "one", "", QString("two ") + QChar(0x20AC), "three"};
        // Signal 11 is reported with its name in parentheses; signal 99 has no name, so its line
        // has no parentheses.
        QTest::newRow("signal with its name")
            << 0 << 11 << QByteArray("core\n") << false
            << QStringList{" TLQ.DLL was ended by signal 11 (Segmentation fault).", "core"};
        QTest::newRow("signal without a name")
            << 0 << 99 << QByteArray() << false << QStringList{" TLQ.DLL was ended by signal 99."};
        // When the tail was cut, "..." goes in front of its first line, which marks that line as
        // the end of a longer one.
        QTest::newRow("cut at the front")
            << 1 << 0 << QByteArray("tail of a line\nlast\n") << true
            << QStringList{" TLQ.DLL ended with status 1.", "...tail of a line", "last"};
    }
    void failureReport()
    {
        QFETCH(int, status);
        QFETCH(int, signal);
        QFETCH(QByteArray, tail);
        QFETCH(bool, cut);
        QFETCH(QStringList, lines);
        ProgramOutcome outcome;
        outcome.exitStatus = status;
        outcome.signalNumber = signal;
        outcome.errorTail = tail;
        outcome.errorCut = cut;
        QCOMPARE(FailureReport("TLQ.DLL", outcome), lines);
    }

    void errorInAHandlerEndsOnlyThatHandler()
    {
        QPushButton button("raise");
        int after = 0;
        // The throw ends the first handler before its increment can run. The second handler,
        // connected to the same click, still runs, so after is 1, and the error is shown as a
        // single error box with the exception's text.
        QObject::connect(&button, &QPushButton::clicked, &button, Guarded([&] {
            throw QelError("first handler failed");
            ++after;
        }));
        QObject::connect(&button, &QPushButton::clicked, &button, Guarded([&] { ++after; }));
        button.show();
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(after, 1);
        QCOMPARE(Dialogs::Shown().size(), 1);
        QCOMPARE(Dialogs::Shown().first().type, BoxType::Error);
        QCOMPARE(Dialogs::Shown().first().text, QString("first handler failed"));

        // An error that escapes an event is still caught by the application.
        ThrowingWidget widget;
        widget.show();
        // The widget's handler is not wrapped by Guarded, yet a second box appears with its text,
        // so the application itself caught the error.
        QTest::mousePress(&widget, Qt::LeftButton);
        QCOMPARE(Dialogs::Shown().size(), 2);
        QCOMPARE(Dialogs::Shown().last().text, QString("raised outside any guard"));
    }

    void messageServiceUsesQueuedAnswersThenDefaults()
    {
        // The one queued answer, No, is used by the first question. The second question finds the
        // queue empty and gets the default, Cancel. Both are recorded as confirmation boxes
        // together with their answers.
        Dialogs::QueueAnswer(btnNo);
        QCOMPARE(Dialogs::YesNoCancel("Save?"), int(btnNo));
        QCOMPARE(Dialogs::YesNoCancel("Save again?"), int(btnCancel));
        QCOMPARE(Dialogs::Shown().size(), 2);
        QCOMPARE(Dialogs::Shown().at(1).type, BoxType::Confirmation);
        QCOMPARE(Dialogs::Shown().at(1).answer, int(btnCancel));

        QDialog dialog;
        dialog.setObjectName("frmSomething");
        bool ranWhileShown = false;
        bool shownOnTop = false;
        // The queued action runs while the dialog is shown. ExecModal then closes the dialog, and
        // ModalWindowsShown records it under its object name.
        Dialogs::QueueModalAction([&](QDialog *shown) {
            ranWhileShown = shown->isVisible();
            // Never under the control panel or the floating report.
            shownOnTop = shown->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        });
        Dialogs::ExecModal(&dialog);
        QVERIFY(ranWhileShown);
        QVERIFY(shownOnTop);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(Dialogs::ModalWindowsShown(), QStringList{"frmSomething"});
    }

    void messageBoxShownOverTheStayOnTopWindows()
    {
        // The real box: above the stay-on-top control panel and floating
        // report, from which warnings are raised, with its text as given.
        QWidget stayOnTop(nullptr, Qt::Window | Qt::WindowStaysOnTopHint);
        stayOnTop.show();
        stayOnTop.activateWindow();
        Qt::WindowFlags flags;
        Qt::TextFormat format = Qt::AutoText;
        QString text;
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            flags = box->windowFlags();
            format = box->textFormat();
            text = box->text();
            box->button(QMessageBox::Ok)->click();
        });
        // With scripting off, a real QMessageBox is shown. The zero-delay timer fires inside the
        // box's own event loop, reads its flags, format and text, and clicks OK. Scripting is
        // switched back on right after, so later tests use the record again.
        Dialogs::SetScripted(false);
        const int answer = Dialogs::MessageBox(BoxType::Warning, "You must execute <b>\"MVR\"</b> first.", btnOk);
        Dialogs::SetScripted(true);
        QCOMPARE(answer, int(btnOk));
        QCOMPARE(text, QString("You must execute <b>\"MVR\"</b> first."));
        QVERIFY(flags & Qt::WindowStaysOnTopHint);
        // The box shows its text as plain text, so "<b>" appears as written rather than being read
        // as markup.
        QCOMPARE(format, Qt::PlainText);
    }

    void fileDialogsShownOverTheStayOnTopWindows()
    {
        // File > Open of the main window: its dialog must not open under the
        // control panel or the floating report, which it blocks.
        QWidget mainWindow;
        mainWindow.show();
        QWidget stayOnTop(nullptr, Qt::Window | Qt::WindowStaysOnTopHint);
        stayOnTop.show();
        QList<bool> onTop;
        // Before each dialog, this arms a zero-delay timer that fires inside that dialog's event
        // loop. The timer records whether the dialog stays on top and then rejects it, so both
        // calls return empty.
        const auto closeNextDialog = [&] {
            QTimer::singleShot(0, [&] {
                auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
                if (!dialog)
                    return;
                onTop << dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
                dialog->reject();
            });
        };
        Dialogs::SetScripted(false);
        closeNextDialog();
        // The filter is given as description|pattern.
        const QStringList opened = Dialogs::OpenFileNames(&mainWindow, QDir::currentPath(), "All files(*.*)|*.*", 1, true);
        closeNextDialog();
        const QString saved = Dialogs::SaveFileName(&mainWindow, "Save", QDir::currentPath(), "*.par",
                                                    "Param Files(*.par)|*.par", "par");
        Dialogs::SetScripted(true);
        QVERIFY(opened.isEmpty() && saved.isEmpty());
        QCOMPARE(onTop, (QList<bool>{true, true}));
    }

    void helpViewerOpensOurHelpTexts()
    {
        WorkDir dir(false);
        // No FASTART.HLP exists in the work directory, so the viewer shows the help text it ships
        // with and records the name it opened.
        HelpViewer::ShowContents("FASTART.HLP");
        QCOMPARE(HelpViewer::LastOpened(), QString("FASTART.HLP"));
        QVERIFY(HelpViewer::ShownText().contains("Every week"));
        QVERIFY(HelpViewer::Window()->isVisible());

        // A plain-text file in the work directory under the same name is shown in place of the
        // shipped text.
        dir.writeLines("QEL5100.HLP", {"Local help of this installation"});
        HelpViewer::ShowContents("QEL5100.HLP");
        QCOMPARE(HelpViewer::ShownText(), QString("Local help of this installation"));
        // A help file in a binary format gives way to the shipped text.
        dir.writeBytes("QEL5100.HLP", QByteArray("?_\x03\0\0\0Local help", 16));
        HelpViewer::ShowContents("QEL5100.HLP");
        QVERIFY(HelpViewer::ShownText().startsWith("QEL-5100 Help - Contents"));
        // One too large for a window is refused as every file a window loads.
        {
            QFile big(dir.file("QEL5100.HLP"));
            // The file is truncated and then extended to LoadLimit + 1 bytes, so the help viewer
            // meets the same load limit as any other file a window loads.
            QVERIFY(big.open(QIODevice::WriteOnly | QIODevice::Truncate) && big.resize(TextFiles::LoadLimit + 1));
        }
        try {
            HelpViewer::ShowContents("QEL5100.HLP");
            QFAIL("shown");
        } catch (const QelError &error) {
            QCOMPARE(error.message(), TooLarge("QEL5100.HLP", TextFiles::LoadLimit));
        }

        // A missing help file raises nothing; instead one box naming the file is shown. The viewer
        // is closed at the end so its window does not outlast the test.
        HelpViewer::ShowContents("NOSUCH.HLP");
        QCOMPARE(Dialogs::Shown().size(), 1);
        QVERIFY(Dialogs::Shown().first().text.contains("NOSUCH.HLP"));
        HelpViewer::Close();
    }
};

QEL_TEST_MAIN(TestPlatform)
#include "tst_platform.moc"
