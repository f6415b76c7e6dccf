// The text pane under seeded random edits. Random bytes (lone CRs, LF and
// CR LF lines, empty lines, no last line end, code-page bytes) are loaded as
// lines and edited at random places: typing, Enter, Shift+Enter, Backspace,
// Delete, cut, paste, undo and redo. After each edit the text is what the
// edit makes of it, every line the edit did not reach keeps its text and its
// end, a line split by Enter keeps its end in both parts, each undo and redo
// gives back the lines as they stood, and undoing every edit gives back the
// loaded bytes. A failure names its seed; QEL_FUZZ_SEED=<seed> runs that
// case alone, QEL_FUZZ_CASES=<n> runs more cases than the usual 500.
#include "testmain.h"

#include "platform/textfiles.h"
#include "platform/widgets.h"

#include <QApplication>
#include <QClipboard>
#include <QTextBlock>

#include <random>

namespace {

using TextFiles::LineEnd;

// The pane as a save would see it, and its text as the document holds it.
struct State {
    QStringList lines;
    TextFiles::LineEnds ends;
    QString text;   // the blocks joined by '\n'
    bool operator==(const State &) const = default;
};

State Read(const TMemo &pane)
{
    State state{pane.Lines(), pane.LineEnds(), {}};
    for (QTextBlock block = pane.document()->begin(); block.isValid(); block = block.next())
        state.text += (block.position() > 0 ? QStringLiteral("\n") : QString()) + block.text();
    return state;
}

QString Escaped(const QByteArray &bytes)
{
    QString out;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        out += b == '\r' ? QStringLiteral("\\r") : b == '\n' ? QStringLiteral("\\n")
             : b >= 0x20 && b < 0x7F ? QString(QChar(b)) : QStringLiteral("\\x%1").arg(b, 2, 16, QLatin1Char('0'));
    }
    return out;
}

QString Shown(const State &state)
{
    return QLatin1Char('"') + Escaped(TextFiles::JoinLines(state.lines, state.ends)) + QLatin1Char('"')
           + QStringLiteral(" (%1 lines)").arg(state.lines.size());
}

QByteArray RandomBytes(std::mt19937 &rng)
{
    static const char *const pieces[] = {"a", "b", " ", "\xE9", "\x80", "\x9D", "\r", "\n", "\n", "\r\n", "\r\n", "\r\n"};
    QByteArray bytes;
    const int count = std::uniform_int_distribution<int>(0, 14)(rng);
    for (int i = 0; i < count; ++i)
        bytes += pieces[std::uniform_int_distribution<int>(0, std::size(pieces) - 1)(rng)];
    return bytes;
}

enum class Edit { Type, Enter, ShiftEnter, Backspace, Delete, Cut, Paste, Undo, Redo };
const char *const EditNames[] = {"type", "Enter", "Shift+Enter", "Backspace", "Delete", "cut", "paste", "undo", "redo"};

class Case {
public:
    explicit Case(quint32 seed)
        : m_seed(seed), m_rng(seed)
    {
        QObject::connect(m_pane.document(), &QTextDocument::undoCommandAdded, [this] { ++m_stepsAdded; });
    }

    // Empty when every check holds, else what failed and how to replay it.
    QString Run(int edits)
    {
        m_loaded = RandomBytes(m_rng);
        TextFiles::LineEnds ends;
        const QStringList lines = TextFiles::SplitLines(m_loaded, &ends);
        m_pane.resize(300, 200);
        m_pane.show();
        m_pane.SetLines(lines, ends);
        m_history = {Read(m_pane)};
        m_at = 0;
        if (TextFiles::JoinLines(m_pane.Lines(), m_pane.LineEnds()) != m_loaded)
            return Failure(QStringLiteral("the loaded pane does not save its bytes"));
        for (int i = 0; i < edits; ++i) {
            const QString failure = Step();
            if (!failure.isEmpty())
                return Failure(failure);
        }
        for (const bool undo : {true, false, true}) {
            while (undo ? m_pane.document()->isUndoAvailable() : m_pane.document()->isRedoAvailable())
                undo ? m_pane.undo() : m_pane.redo();
            if (Read(m_pane) != (undo ? m_history.first() : m_history.last()))
                return Failure(QStringLiteral("%1 every edit gives %2, not %3")
                                   .arg(undo ? "undoing" : "redoing", Shown(Read(m_pane)),
                                        Shown(undo ? m_history.first() : m_history.last())));
        }
        if (TextFiles::JoinLines(m_pane.Lines(), m_pane.LineEnds()) != m_loaded || m_pane.document()->isModified())
            return Failure(QStringLiteral("every edit undone, the pane saves %1 or is marked modified").arg(Shown(Read(m_pane))));
        return {};
    }

private:
    int Random(int from, int to) { return std::uniform_int_distribution<int>(from, to)(m_rng); }

    QString Failure(const QString &what) const
    {
        return QStringLiteral("seed %1 (replay: QEL_FUZZ_SEED=%1): loaded \"%2\", edits %3: %4")
            .arg(m_seed)
            .arg(Escaped(m_loaded), m_log.join(QStringLiteral(", ")), what);
    }

    // A caret at a random place, often at a line's start or end (where the
    // empty lines and the line ends are), sometimes with a selection.
    void PlaceCaret()
    {
        QTextDocument *document = m_pane.document();
        const auto somewhere = [&] {
            const QTextBlock block = document->findBlockByNumber(Random(0, document->blockCount() - 1));
            switch (Random(0, 2)) {
            case 0: return block.position();
            case 1: return block.position() + block.length() - 1;
            default: return Random(0, document->characterCount() - 1);
            }
        };
        QTextCursor cursor(document);
        cursor.setPosition(somewhere());
        if (Random(0, 2) == 0)
            cursor.setPosition(somewhere(), QTextCursor::KeepAnchor);
        m_pane.setTextCursor(cursor);
    }

    QString Step()
    {
        const auto edit = Edit(Random(0, int(Edit::Redo)));
        if (edit == Edit::Undo || edit == Edit::Redo)
            return UndoOrRedo(edit == Edit::Undo);
        PlaceCaret();
        const QTextCursor caret = m_pane.textCursor();
        const int from = caret.selectionStart(), to = caret.selectionEnd();
        m_log << QStringLiteral("%1 at %2-%3").arg(EditNames[int(edit)]).arg(from).arg(to);
        const State before = Read(m_pane);
        m_stepsAdded = 0;

        // What the edit replaces and with what, on the document's text.
        int cutFrom = from, cutTo = to;
        QString typed;
        switch (edit) {
        case Edit::Type:
            typed = QString(QChar(u"x7 ."[Random(0, 3)]));
            QTest::keyClicks(&m_pane, typed);
            break;
        case Edit::Enter:
        case Edit::ShiftEnter:
            typed = QStringLiteral("\n");
            QTest::keyClick(&m_pane, Random(0, 1) ? Qt::Key_Return : Qt::Key_Enter,
                            edit == Edit::ShiftEnter ? Qt::ShiftModifier : Qt::NoModifier);
            break;
        case Edit::Backspace:
            if (from == to && from > 0)
                --cutFrom;
            QTest::keyClick(&m_pane, Qt::Key_Backspace);
            break;
        case Edit::Delete:
            if (from == to && to < before.text.size())
                ++cutTo;
            QTest::keyClick(&m_pane, Qt::Key_Delete);
            break;
        case Edit::Cut:
            m_pane.cut();
            break;
        case Edit::Paste:
            typed = QStringList{"p", "p\nq", "\n", "q\n", "\n\n"}.at(Random(0, 4));
            QApplication::clipboard()->setText(typed);
            m_pane.paste();
            break;
        default:
            break;
        }
        const State after = Read(m_pane);
        const QString expected = QString(before.text).replace(cutFrom, cutTo - cutFrom, typed);
        if (after.text != expected)
            return QStringLiteral("the text is \"%1\", not \"%2\"")
                .arg(QString(after.text).replace(u'\n', u'|'), QString(expected).replace(u'\n', u'|'));

        // The lines the edit reached: those of the replaced range.
        const qsizetype first = before.text.left(cutFrom).count(u'\n');
        const qsizetype last = before.text.left(cutTo).count(u'\n');
        if (!before.lines.isEmpty()) {
            const qsizetype kept = before.lines.size() - 1 - last;
            if (after.lines.size() < first + kept)
                return QStringLiteral("%1 lines became %2").arg(before.lines.size()).arg(after.lines.size());
            for (qsizetype i = 0; i < first; ++i) {
                if (after.lines.at(i) != before.lines.at(i) || after.ends.at(i) != before.ends.at(i))
                    return QStringLiteral("untouched line %1 changed: %2 -> %3").arg(i).arg(Shown(before), Shown(after));
            }
            for (qsizetype i = 1; i <= kept; ++i) {
                if (after.lines.at(after.lines.size() - i) != before.lines.at(before.lines.size() - i)
                    || after.ends.at(after.ends.size() - i) != before.ends.at(before.ends.size() - i))
                    return QStringLiteral("untouched line %1 from the end changed: %2 -> %3")
                        .arg(i).arg(Shown(before), Shown(after));
            }
            // Enter within one line: both parts end as the line did.
            if ((edit == Edit::Enter || edit == Edit::ShiftEnter) && first == last) {
                const LineEnd end = before.ends.at(first);
                if (after.ends.at(first) != end || after.ends.at(first + 1) != end)
                    return QStringLiteral("the parts of a split line do not keep its end: %1 -> %2")
                        .arg(Shown(before), Shown(after));
            }
        }
        // Loaded empty, the pane holds only new lines, each ending in CR LF.
        if (m_loaded.isEmpty() && after.ends.count(LineEnd::CrLf) != after.ends.size())
            return QStringLiteral("a new line does not end with CR LF: %1").arg(Shown(after));

        // One undo step for an edit that changed anything, or a typed
        // character taken into the step before it.
        if (m_stepsAdded == 1) {
            m_history.resize(m_at + 1);
            m_history << after;
            ++m_at;
        } else if (m_stepsAdded == 0 && after != before) {
            if (m_at == 0)
                return QStringLiteral("an edit outside the undo history");
            m_history[m_at] = after;
        } else if (m_stepsAdded > 1) {
            return QStringLiteral("one edit made %1 undo steps").arg(m_stepsAdded);
        }
        if (!m_pane.document()->isRedoAvailable())
            m_history.resize(m_at + 1);
        return {};
    }

    QString UndoOrRedo(bool undo)
    {
        m_log << QString::fromLatin1(undo ? "undo" : "redo");
        const bool possible = undo ? m_at > 0 : m_at + 1 < m_history.size();
        undo ? m_pane.undo() : m_pane.redo();
        if (possible)
            m_at += undo ? -1 : 1;
        const State now = Read(m_pane);
        if (now != m_history.at(m_at))
            return QStringLiteral("it gives %1, not %2").arg(Shown(now), Shown(m_history.at(m_at)));
        return {};
    }

    const quint32 m_seed;
    std::mt19937 m_rng;
    TMemo m_pane;
    QByteArray m_loaded;
    QList<State> m_history;   // the states undo and redo go through
    qsizetype m_at = 0;
    QStringList m_log;
    int m_stepsAdded = 0;
};

} // namespace

class TestMemoFuzz : public QObject {
    Q_OBJECT
private slots:
    void randomEditsKeepTheUntouchedLines()
    {
        bool replay = false;
        const quint32 seed = qEnvironmentVariableIntValue("QEL_FUZZ_SEED", &replay);
        const quint32 first = replay ? seed : 5100;
        const int cases = replay ? 1 : std::max(500, qEnvironmentVariableIntValue("QEL_FUZZ_CASES"));
        for (int i = 0; i < cases; ++i) {
            Case fuzz(first + i);
            const QString failure = fuzz.Run(10);
            if (!failure.isEmpty())
                QFAIL(qPrintable(failure));
        }
    }
};

QEL_TEST_MAIN(TestMemoFuzz)
#include "tst_memo_fuzz.moc"
