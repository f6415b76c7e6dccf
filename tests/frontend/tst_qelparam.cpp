// The parameters panel driven by its control names: the start state, the
// check-box cascades and presets, the value checks with Create Parm File and
// Save As, Load, the file failures, and two showings from Tools > Params.
#include "fixture.h"
#include "testmain.h"

#include "qelMain.h"
#include "qelparam.h"
#include "platform/helpviewer.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <csignal>
#include <sys/resource.h>

namespace {

// The fixture's start line for BONDS.SYS, 84 characters long. Column 0 is the default-settings
// flag. Columns 1-25 hold the six combo values: 100, 2000, 0250, 15000, 30000 and 1000. Then come
// three 19-column segments for V, X and L; each is a master letter or '.', followed by items 1-18.
// The last column is the trailing-stop character.
const QString DefaultLine =
    "Y1002000025015000300001000V12.4..78....456789X1......8.1....6.89L1.34...8.12...6.89Y";

using Items = QList<int>;
// The items whose own enabled flag is set in each group. Selection uses the same lists as its
// default checked items, so in the start state the live items and the checked items are the same.
const Items XLive{1, 8, 10, 15, 17, 18};
const Items LLive{1, 3, 4, 8, 10, 11, 15, 17, 18};
const Items VLive{1, 2, 4, 7, 8, 13, 14, 15, 16, 17, 18};
// What the V group keeps after a Clear, or after its master is turned off in the cascades: V17 and
// V18 stay checked.
const Items VCleared{17, 18};

// What the three groups show: masters and checked items.
struct Selection {
    // The defaults equal the start state. So Selection{} is the expected selection of a fresh
    // panel, and each data row edits only the groups it changes.
    bool vMaster = true;
    Items v = VLive;
    bool xMaster = true;
    Items x = XLive;
    bool lMaster = true;
    Items l = LLive;
};

// Turns a selection into one string, so a failed QCOMPARE prints all three groups at once.
// Selection{} gives "V+ 1 2 4 7 8 13 14 15 16 17 18 | X+ 1 8 10 15 17 18 | L+ 1 3 4 8 10 11 15 17
// 18".
QString Describe(const Selection &s)
{
    // Items is taken by value, so sorting it leaves the caller's list untouched. The order in
    // which items were listed or read back does not affect the comparison.
    auto group = [](const char *letter, bool master, Items items) {
        std::sort(items.begin(), items.end());
        QStringList parts{QString(letter) + (master ? "+" : "-")};
        for (int k : items)
            parts << QString::number(k);
        return parts.join(' ');
    };
    return group("V", s.vMaster, s.v) + " | " + group("X", s.xMaster, s.x) + " | " + group("L", s.lMaster, s.l);
}

// The line of a selection, worked out here column by column.
QString LineOf(const Selection &s, QChar flag = 'N', const QString &values = "1002000025015000300001000",
               bool trailing = true)
{
    // Builds one 19-column segment: the group letter when the master is on, else '.'. Then, for k
    // = 1..18, it writes the digit (k-1)%9+1 when the item is in the list, else '.'. Items 10-18
    // reuse the digits 1-9, so X10 is written '1' and V17 is written '8'.
    auto part = [](QChar letter, bool master, const Items &items, bool v) {
        QString text(master ? letter : QChar('.'));
        for (int k = 1; k <= 18; ++k) {
            // In the V segment, items 3, 9, 10 and 12 are written '.' even when they are in the
            // list. The dead-item test relies on this for V3.
            const bool nothing = v && (k == 3 || k == 9 || k == 10 || k == 12);
            text += items.contains(k) && !nothing ? QChar('0' + (k - 1) % 9 + 1) : QChar('.');
        }
        return text;
    };
    // With its defaults this gives 'N', the start values, the three segments and 'Y': the start
    // line with flag N. A shorter values string shortens the whole line; 22 value characters give
    // 1 + 22 + 57 + 1 = 81.
    return flag + values + part('V', s.vMaster, s.v, true) + part('X', s.xMaster, s.x, false)
        + part('L', s.lMaster, s.l, false) + (trailing ? "Y" : "N");
}

// The one-letter prefixes let an expected box list carry each box's type as well as its text.
QString BoxCode(BoxType type)
{
    switch (type) {
    case BoxType::Warning: return "W: ";
    case BoxType::Information: return "I: ";
    case BoxType::Error: return "E: ";
    case BoxType::Confirmation: return "Q: ";
    case BoxType::Plain: return "P: ";
    }
    // Reached only for a value outside the five enumerators.
    return "";
}

// The boxes shown since the record was last cleared, with their types.
QStringList Boxes()
{
    // Reads the record that Dialogs keeps since its last ClearRecord. Tests clear it before any
    // step whose boxes they compare.
    QStringList boxes;
    for (const BoxRecord &box : Dialogs::Shown())
        boxes << BoxCode(box.type) + box.text;
    return boxes;
}

// Raw bytes, so line ends and bytes outside ASCII are compared exactly. A file that cannot be
// opened, such as a missing one, gives an empty array.
QByteArray FileBytes(const WorkDir &dir, const QString &name)
{
    QFile file(dir.file(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The order of the value combos. Their texts joined in this order give line columns 1-25:
// 3+4+4+5+5+4 characters at the defaults.
const char *const ComboNames[] = {"cmbFLT", "cmbSTP", "cmbDRD", "cmbMRG", "cmbCAP", "cmbCON"};

// A working directory and the panel in its start state, shown.
class Panel {
public:
    // Members are built in declaration order. So the working directory exists before the form is
    // created and shown, and the form is destroyed before the directory.
    WorkDir dir;
    TfrmQelparam form;

    // Queued answers and the box record are cleared before FormCreate and show. So the boxes
    // raised while showing, such as a missing BONDS.SYS, are the only ones recorded.
    Panel()
    {
        Dialogs::ClearQueues();
        Dialogs::ClearRecord();
        form.FormCreate();
        form.show();
    }
    // Drops any answer a test queued but never used, so it cannot answer a dialog in the next
    // Panel.
    ~Panel() { Dialogs::ClearQueues(); }

    QCheckBox *box(const QString &name) const
    {
        // Names work with or without the cbx_ prefix. A wrong name aborts the run with qFatal
        // instead of failing later on a null pointer.
        auto *found = form.findChild<QCheckBox *>(name.startsWith("cbx_") ? name : "cbx_" + name);
        if (!found)
            qFatal("no check box %s", qPrintable(name));
        return found;
    }
    QComboBox *combo(const QString &name) const { return form.findChild<QComboBox *>(name); }
    QGroupBox *group(const QString &name) const { return form.findChild<QGroupBox *>(name); }
    QPushButton *button(const QString &name) const { return form.findChild<QPushButton *>(name); }
    QAction *action(const QString &name) const { return form.findChild<QAction *>(name); }
    // The strip as the user reads it: the text of pnlParams.
    QString strip() const { return form.pnlParams->text(); }

    // A click as the user gives it: on a check box's square, on a button's middle.
    void click(const QString &name)
    {
        // Names starting with "btn" are clicked at the button's centre; every other name is taken
        // as a check box.
        if (name.startsWith("btn")) {
            QTest::mouseClick(button(name), Qt::LeftButton);
            return;
        }
        QCheckBox *target = box(name);
        // Clicking at x = 6, half-way down, hits the indicator square rather than the caption, as
        // a user's click would. A disabled box does not react to the click.
        QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(6, target->height() / 2));
    }
    void clicks(const QString &names)
    {
        // Clicks are applied left to right. So "btnLL L3 L17" clears the L group before checking
        // two of its items.
        for (const QString &name : names.split(' ', Qt::SkipEmptyParts))
            click(name);
    }
    void type(const QString &comboName, const QString &text)
    {
        // Clears the edit with selectAll and del, then types key by key, so the combo gets a
        // user's keystrokes. An empty text types nothing and leaves the edit empty.
        QLineEdit *edit = combo(comboName)->lineEdit();
        edit->selectAll();
        edit->del();
        QTest::keyClicks(edit, text);
    }
    // The six combo texts joined in ComboNames order, comparable with columns 1-25 of a line.
    // Empty combos make the string shorter.
    QString values() const
    {
        QString text;
        for (const char *name : ComboNames)
            text += combo(name)->currentText();
        return text;
    }

    // Reads each master and items 1..18 of all three groups back from the widgets, for Describe.
    Selection selection() const
    {
        Selection s;
        auto items = [this](const char *prefix) {
            Items checked;
            for (int k = 1; k <= 18; ++k) {
                if (box(QString(prefix) + QString::number(k))->isChecked())
                    checked << k;
            }
            return checked;
        };
        s.vMaster = box("VV")->isChecked();
        s.v = items("V");
        s.xMaster = box("XX")->isChecked();
        s.x = items("X");
        s.lMaster = box("LL")->isChecked();
        s.l = items("L");
        return s;
    }
    // Has the form build its line from the current controls, then returns the form's
    // CurrentParameterLine.
    QString built()
    {
        form.BuildParameterLine();
        return form.CurrentParameterLine;
    }
    // The three groups must be enabled or disabled together; a mismatch aborts the run. Otherwise,
    // true means all three are disabled.
    bool groupsLocked() const
    {
        const bool x = form.gbxXort->isEnabled(), l = form.gbxLong->isEnabled(), v = form.gbxFilter->isEnabled();
        if (x != l || l != v)
            qFatal("groups locked apart");
        return !x;
    }
    // The same rule for the six combos: all locked or none. True means all six are disabled.
    bool combosLocked() const
    {
        int locked = 0;
        for (const char *name : ComboNames)
            locked += combo(name)->isEnabled() ? 0 : 1;
        if (locked != 0 && locked != 6)
            qFatal("combos locked apart");
        return locked == 6;
    }
    // The presets, in the panel's order, that are enabled or checked.
    QStringList presetsWhere(const std::function<bool(QCheckBox *)> &test) const
    {
        QStringList names;
        for (const char *name : {"PTR1", "PTR8", "PTR2", "PTR3", "PTR4", "PTR5", "PTR6"}) {
            if (test(box(name)))
                names << name;
        }
        return names;
    }
    QStringList enabledPresets() const { return presetsWhere([](QCheckBox *b) { return b->isEnabled(); }); }
    QStringList checkedPresets() const { return presetsWhere([](QCheckBox *b) { return b->isChecked(); }); }
    // Every dead item disabled; every live one enabled as far as its own flag.
    void verifyItemFlags() const
    {
        // isEnabledTo(parent) reads the item's own flag and ignores the disabled group around it.
        // So this check holds both while the groups are locked and in Free mode.
        for (auto [prefix, live] : {std::pair{"X", XLive}, std::pair{"L", LLive}, std::pair{"V", VLive}}) {
            for (int k = 1; k <= 18; ++k) {
                QCheckBox *item = box(QString(prefix) + QString::number(k));
                QVERIFY2(item->isEnabledTo(item->parentWidget()) == live.contains(k), qPrintable(item->objectName()));
            }
        }
    }
    void writeLine(const QString &name, const QString &line) const { dir.writeLines(name, {line}); }
    void load(const QString &name)
    {
        // The file name is queued before the action fires, because the open dialog takes its
        // answer from the queue while Load1 runs.
        Dialogs::QueueOpenFiles({dir.file(name)});
        action("Load1")->trigger();
    }
};

} // namespace

// Lets Selection be a column type for QTest::addColumn and QFETCH in the data-driven tests.
Q_DECLARE_METATYPE(Selection)

namespace {
// Every preset in panel order: what enabledPresets returns in Free mode.
const QStringList AllPresets{"PTR1", "PTR8", "PTR2", "PTR3", "PTR4", "PTR5", "PTR6"};
} // namespace

// Each slot builds its own Panel (or front end), which clears the dialog queues and the box record
// before the form is shown.
class TestQelparam : public QObject {
    Q_OBJECT
private slots:
    void startState()
    {
        Panel p;
        TfrmQelparam &f = p.form;
        QCOMPARE(f.windowTitle(), QString("Change Running Parameters"));
        QCOMPARE(f.size(), QSize(609, 515));
        QCOMPARE(Boxes(), QStringList{});
        // The strip shows the file read when the form was shown, and no box was raised for it.
        QCOMPARE(p.strip(), DefaultLine);   // the fixture's "BONDS.SYS"

        // Groups, masters, items, Clear buttons.
        const struct {
            const char *group, *caption, *master, *masterCaption, *prefix, *clear, *clearCaption;
            QStringList captions;
        } groups[] = {
            {"gbxXort", "X-Algorithms", "cbx_XX", "X-Algorithms", "X", "btnXX", "&X-Clear",
             {"QEL5100-HIGH", "", "", "", "", "", "", "MARKET-RALLY", "", "KQ4*100-PLUS", "", "", "", "",
              "HHHHH*2-PLUS", "", "SDW-MKT-SELL", "SPCL-SDW-MKT"}},
            {"gbxLong", "L-Agorithms", "cbx_LL", "L-Algorithms", "L", "btnLL", "&L-Clear",
             {"QEL5100-LOW", "", "MMT140-PLUS", "MAXX58-PLUS", "", "", "", "MK-PULLBACK", "", "KQ4100-PLUS",
              "MRKT-PLUNGE", "", "", "", "LLLLL*2PLUS", "", "SDW-MKT-BUY", "SPL-SDW-MKT"}},
            {"gbxFilter", "V-Filters", "cbx_VV", "V-Filters", "V", "btnVV", "&V-Clear",
             {"WPB-TOOHIGH", "WPB-TOO-LOW", "", "WK-MVT < 32", "", "", "KQ4-TOO-LOW", "BAR-OVERLAP", "", "", "", "",
              "HIGHER-CLSE", "HIGHER-HIGH", "LOWER-CLOSE", "LOWER-(LOW)", "KAOS-FILTER", "MAIN-FILTER"}},
        };
        // Item tops in pixels inside each group, the same for all three groups, 19 or 20 pixels
        // apart.
        const int tops[18] = {45, 64, 83, 103, 122, 141, 160, 179, 198, 218, 237, 256, 275, 294, 313, 333, 352, 371};
        for (const auto &g : groups) {
            QGroupBox *group = p.group(g.group);
            QCOMPARE(group->title(), QString(g.caption));
            QVERIFY(group->font().bold());
            QVERIFY(!group->isEnabled());
            QCheckBox *master = p.box(g.master);
            QCOMPARE(master->parentWidget(), group);
            QCOMPARE(master->text(), QString(g.masterCaption));
            QVERIFY(master->font().bold());
            // A master narrower than its size hint would cut off its caption.
            QVERIFY2(master->width() >= master->sizeHint().width(), "master caption cut");
            QVERIFY(master->isChecked());
            // The master's own flag is on although its group is disabled, so it becomes usable as
            // soon as the group is enabled.
            QVERIFY(master->isEnabledTo(group));
            QPushButton *clear = p.button(g.clear);
            QCOMPARE(clear->text(), QString(g.clearCaption));
            // The geometry is relative to the group, so the three Clear buttons sit at the same
            // place inside their groups.
            QCOMPARE(clear->geometry(), QRect(13, 394, 104, 25));
            QVERIFY(!clear->isEnabled());
            QVERIFY(!clear->autoDefault());
            for (int k = 1; k <= 18; ++k) {
                QCheckBox *item = p.box(QString(g.prefix) + QString::number(k));
                QCOMPARE(item->parentWidget(), group);
                QCOMPARE(item->text(), g.captions.at(k - 1));
                QCOMPARE(item->y(), tops[k - 1]);
                QVERIFY(!item->font().bold());
                QCOMPARE(item->font().pixelSize(), 11);
            }
        }
        p.verifyItemFlags();
        QCOMPARE(Describe(p.selection()), Describe(Selection{}));

        // Presets in their order from the top, Default Settings alone enabled.
        QStringList captions;
        int lastTop = 0;
        // Each preset must sit lower than the one before it. This fixes the order used by
        // presetsWhere.
        for (const QString &name : AllPresets) {
            QCheckBox *preset = p.box(name);
            captions << preset->text();
            QVERIFY(preset->y() > lastTop);
            lastTop = preset->y();
        }
        QCOMPARE(captions, (QStringList{"Default Settings.", "No Algorithms.", "X-Algorithms only.", "L-Algorithms only.",
                                        "V-Filter Only.", "X+L Algorithms only.", "No. #1 Algorithm only."}));
        // Seven presets are shown, and no control named cbx_PTR7 exists.
        QVERIFY(!f.findChild<QCheckBox *>("cbx_PTR7"));
        QCOMPARE(p.checkedPresets(), QStringList{"PTR1"});
        QCOMPARE(p.enabledPresets(), QStringList{"PTR1"});
        QVERIFY(p.box("PTR1")->font().bold());
        QVERIFY(p.box("TrailingStop")->isChecked());
        QVERIFY(!p.box("TrailingStop")->isEnabled());
        QCOMPARE(p.box("TrailingStop")->text(), QString("Trailing Stop ON."));
        // This 'Y' appears as column 0 of the line written in this state.
        QCOMPARE(f.DefaultSettingsFlag, QChar('Y'));

        // Combos: texts, lists, locked.
        const QStringList lists[] = {
            {"000", "050", "075", "100", "101", "102", "103", "104", "105", "106", "107", "108", "109", "110",
             "115", "120", "125", "130", "135", "140", "145", "150", ""},
            {"0500", "1000", "1500", "2000", "2500", "3000", "3500", "4000", "4500", "5000", "5500", "6000", "6500"},
            {"0000", "0250", "0500", "0750", "1000", "1250", "1500", "1750", "2000"},
            {"05000", "10000", "15000", "20000", "25000", "30000", "35000", "40000", "45000", "50000", ""},
            {"15000", "20000", "25000", "30000", "40000", "50000", "60000", "70000", "80000", "90000", "99999"},
            {"0001", "0003", "0010", "0050", "0100", "0250", "0500", "1000", "2000", "3000", "4000", "5000", "6000",
             "7000", "8000", "9000", "9999"},
        };
        // Joined, these texts give "1002000025015000300001000", the value columns of DefaultLine.
        const QStringList texts{"100", "2000", "0250", "15000", "30000", "1000"};
        for (int i = 0; i < 6; ++i) {
            QComboBox *combo = p.combo(ComboNames[i]);
            QStringList items;
            for (int j = 0; j < combo->count(); ++j)
                items << combo->itemText(j);
            QCOMPARE(items, lists[i]);
            QCOMPARE(combo->currentText(), texts.at(i));
            QVERIFY(combo->isEditable());
            QCOMPARE(combo->width(), 66);
        }
        // In Default Settings all six combos are disabled, although each stays editable.
        QVERIFY(p.combosLocked());
        QCOMPARE(p.button("btnSetParmFile")->text(), QString("&Create Parm File"));
        QVERIFY(p.button("btnSetParmFile")->isEnabled());

        // The strip and the menu.
        QCOMPARE(f.pnlParams->objectName(), QString("pnlParams"));
        QCOMPARE(f.pnlParams->geometry(), QRect(8, 448, 584, 15));
        QCOMPARE(f.pnlParams->Color(), clWhite);
        QCOMPARE(f.pnlParams->frameStyle(), int(QFrame::NoFrame));
        // Plain text, so a loaded line is shown literally; the Latin-1 test checks this with
        // "<b>".
        QCOMPARE(f.pnlParams->textFormat(), Qt::PlainText);
        QVERIFY(f.pnlParams->alignment() & Qt::AlignLeft);
        QCOMPARE(f.pnlParams->font().pixelSize(), 11);
        // The strip exists under the name pnlParams only.
        QVERIFY(!f.findChild<QLabel *>("pnlParmStrip"));
        QStringList menu;
        for (const char *name : {"Load1", "Save1", "Saveas1", "Exit1", "Help2"})
            menu << p.action(name)->text();
        QCOMPARE(menu, (QStringList{"Load...", "Save", "Save As...", "Exit", "Contents"}));
        QCOMPARE(f.findChild<QMenu *>("File1")->title(), QString("&File"));
        QCOMPARE(f.findChild<QMenu *>("Help1")->title(), QString("&Help"));

        // A click on a locked group changes nothing.
        p.clicks("X1 XX V17 btnXX");
        QCOMPARE(Describe(p.selection()), Describe(Selection{}));

        // The start state's line, written.
        p.dir.remove("BONDS.SYS");
        // With BONDS.SYS removed, Create Parm File writes it anew and reports success.
        p.click("btnSetParmFile");
        QCOMPARE(Boxes(), QStringList{"I: The file has been successfully created."});
        QCOMPARE(FileBytes(p.dir, "BONDS.SYS"), (DefaultLine + "\r\n").toLatin1());
        // 84 characters plus CR LF make 86 bytes.
        QCOMPARE(FileBytes(p.dir, "BONDS.SYS").size(), 86);
        QCOMPARE(p.strip(), DefaultLine);
        QVERIFY(f.ParameterLineValid);

        // File > Save does the same.
        p.dir.remove("BONDS.SYS");
        Dialogs::ClearRecord();
        // File > Save writes the same bytes to BONDS.SYS and shows the same box as Create Parm
        // File.
        p.action("Save1")->trigger();
        QCOMPARE(Boxes(), QStringList{"I: The file has been successfully created."});
        QCOMPARE(FileBytes(p.dir, "BONDS.SYS"), (DefaultLine + "\r\n").toLatin1());
    }

    void leavingDefaultSettingsKeepsEverything()
    {
        Panel p;
        // Unchecking Default Settings enters Free mode: flag N, groups and combos unlocked, every
        // preset enabled and none checked. The selection and the trailing stop are unchanged.
        p.click("PTR1");
        QCOMPARE(p.form.DefaultSettingsFlag, QChar('N'));
        QVERIFY(!p.groupsLocked());
        QVERIFY(!p.combosLocked());
        QCOMPARE(p.enabledPresets(), AllPresets);
        QCOMPARE(p.checkedPresets(), QStringList{});
        QVERIFY(p.box("TrailingStop")->isEnabled());
        QVERIFY(p.box("TrailingStop")->isChecked());
        QVERIFY(p.button("btnXX")->isEnabled());
        p.verifyItemFlags();
        // Only column 0 differs from DefaultLine, since LineOf's default flag is 'N'.
        QCOMPARE(p.built(), LineOf(Selection{}));

        // The trailing stop's caption follows its state; "N" in the line.
        p.click("TrailingStop");
        QCOMPARE(p.box("TrailingStop")->text(), QString("Trailing Stop OFF."));
        // The last argument false expects a trailing 'N' in place of 'Y'.
        QCOMPARE(p.built(), LineOf(Selection{}, 'N', "1002000025015000300001000", false));
        p.click("TrailingStop");
        QCOMPARE(p.box("TrailingStop")->text(), QString("Trailing Stop ON."));
    }

    // Each row is a click sequence applied from Free mode, together with the selection it must
    // leave. s is edited between rows, so a row expects whatever s holds at that point.
    void cascades_data()
    {
        QTest::addColumn<QString>("clicks");
        QTest::addColumn<Selection>("expected");
        Selection s;
        // The first five rows end with the V master on and only V17 and V18 checked. That happens
        // whether V17 or V18 was off before the master was clicked, the master was clicked twice,
        // or V-Clear was used.
        s.vMaster = true, s.v = VCleared;
        QTest::newRow("V master off with V17 off springs back") << "V17 VV" << s;
        QTest::newRow("V master off with V18 off springs back") << "V18 VV" << s;
        QTest::newRow("V master on again finds V17 and V18") << "VV VV" << s;
        QTest::newRow("V-Clear") << "btnVV" << s;
        QTest::newRow("V-Clear with the master off") << "VV btnVV" << s;
        // With V17 and V18 both on, turning the master off keeps it off, and the two items stay
        // checked.
        s.vMaster = false;
        QTest::newRow("V master off with V17 and V18 on stays off") << "VV" << s;
        s = Selection{};
        // X and L keep no items: turning the master off and on again, or using Clear, leaves the
        // group empty with its master on.
        s.xMaster = true, s.x = {};
        QTest::newRow("X master off and on") << "XX XX" << s;
        QTest::newRow("X-Clear") << "btnXX" << s;
        // Checking X8 after the master was turned off turns the master back on.
        s.x = {8};
        QTest::newRow("an item turns its master on") << "XX X8" << s;
        s.xMaster = false, s.x = {};
        QTest::newRow("X master off") << "XX" << s;
        s = Selection{};
        s.lMaster = true, s.l = {};
        QTest::newRow("L master off and on") << "LL LL" << s;
        QTest::newRow("L-Clear") << "btnLL" << s;
        s.l = {3, 17};
        QTest::newRow("L items after the clear") << "btnLL L3 L17" << s;
        s = Selection{};
        // Unchecking single items leaves every master on; removeAll drops one item from each
        // default list.
        s.x.removeAll(1), s.l.removeAll(18), s.v.removeAll(13);
        QTest::newRow("items off leave the masters") << "X1 L18 V13" << s;
    }
    void cascades()
    {
        QFETCH(QString, clicks);
        QFETCH(Selection, expected);
        Panel p;
        // Leaves Default Settings first, because the groups stay locked until then.
        p.click("PTR1");
        p.clicks(clicks);
        QCOMPARE(Describe(p.selection()), Describe(expected));
        // LineOf's default 'N' flag matches Free mode, so the built line must follow the selection
        // column for column.
        QCOMPARE(p.built(), LineOf(expected));
        p.verifyItemFlags();
        QCOMPARE(Boxes(), QStringList{});
    }

    // Each preset sets all three groups at once. The masters stay on in every row; only the item
    // lists change.
    void presets_data()
    {
        QTest::addColumn<QString>("preset");
        QTest::addColumn<Selection>("expected");
        Selection s;
        // PTR2 keeps X at its defaults, empties L, and leaves V with V17 and V18 only.
        s.l = {}, s.v = VCleared;
        QTest::newRow("X-Algorithms only") << "PTR2" << s;
        s = Selection{};
        s.x = {}, s.v = VCleared;
        QTest::newRow("L-Algorithms only") << "PTR3" << s;
        s = Selection{};
        s.x = {}, s.l = {};
        QTest::newRow("V-Filter only") << "PTR4" << s;
        s = Selection{};
        s.v = VCleared;
        QTest::newRow("X+L Algorithms only") << "PTR5" << s;
        s = Selection{};
        s.x = {1}, s.l = {1};
        // PTR6 keeps only item 1 of X and of L, and all of V.
        QTest::newRow("No. #1 Algorithm only") << "PTR6" << s;
        s = Selection{};
        s.x = {}, s.l = {}, s.v = VCleared;
        QTest::newRow("No Algorithms") << "PTR8" << s;
        QTest::newRow("Default Settings") << "PTR1" << Selection{};
    }
    void presets()
    {
        QFETCH(QString, preset);
        QFETCH(Selection, expected);
        Panel p;
        // From Free mode with a selection, values and trailing stop of the user's.
        p.clicks("PTR1 X1 X8 L3 V1 V2 V17 TrailingStop");
        p.type("cmbFLT", "105");
        const bool defaults = preset == "PTR1";

        p.click(preset);
        QCOMPARE(Describe(p.selection()), Describe(expected));
        QCOMPARE(p.checkedPresets(), QStringList{preset});
        QCOMPARE(p.enabledPresets(), QStringList{preset});
        QVERIFY(p.groupsLocked());
        // Only Default Settings locks the combos; the other presets leave them editable.
        QCOMPARE(p.combosLocked(), defaults);
        QCOMPARE(p.box("TrailingStop")->isEnabled(), !defaults);
        // Default Settings turns the trailing stop back on, while the other presets keep it off as
        // set above.
        QCOMPARE(p.box("TrailingStop")->isChecked(), defaults);
        QCOMPARE(p.form.DefaultSettingsFlag, defaults ? QChar('Y') : QChar('N'));
        // Default Settings puts the filter back to 100; the other presets keep the typed 105 in
        // columns 1-3.
        const QString values = defaults ? "1002000025015000300001000" : "1052000025015000300001000";
        QCOMPARE(p.values(), values);
        // The flag and trailing arguments follow defaults: 'Y' and a trailing 'Y' only for PTR1.
        QCOMPARE(p.built(), LineOf(expected, defaults ? 'Y' : 'N', values, defaults));
        p.verifyItemFlags();

        // Unchecked: Free mode with every group at its defaults; the other
        // controls as they were.
        p.click(preset);
        // Leaving any preset other than PTR1 resets all three groups to their defaults. That drops
        // both the preset's lists and the user's earlier item changes. For PTR1, expected is
        // already the defaults.
        QCOMPARE(Describe(p.selection()), Describe(defaults ? expected : Selection{}));
        QCOMPARE(p.checkedPresets(), QStringList{});
        QCOMPARE(p.enabledPresets(), AllPresets);
        QVERIFY(!p.groupsLocked());
        QVERIFY(!p.combosLocked());
        QVERIFY(p.box("TrailingStop")->isEnabled());
        // Unchecking a preset leaves the trailing stop as the preset set it.
        QCOMPARE(p.box("TrailingStop")->isChecked(), defaults);
        QCOMPARE(p.form.DefaultSettingsFlag, QChar('N'));
        QCOMPARE(p.values(), values);
        p.verifyItemFlags();
        QCOMPARE(Boxes(), QStringList{});
    }

    void presetDisablesTheOthersAgainstClicks()
    {
        Panel p;
        p.clicks("PTR1 PTR2");
        // While PTR2 is checked, PTR1 and PTR8 are disabled and the groups are locked. So none of
        // these clicks changes the preset or the selection.
        p.clicks("PTR1 PTR8 btnXX X1");
        QCOMPARE(p.checkedPresets(), QStringList{"PTR2"});
        Selection s;
        s.l = {}, s.v = VCleared;
        QCOMPARE(Describe(p.selection()), Describe(s));
    }

    void fieldInputs_data()
    {
        QTest::addColumn<QString>("combo");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("boxes");           // Create Parm File
        QTest::addColumn<bool>("written");                // "BONDS.SYS"
        QTest::addColumn<QString>("stopLoss");            // the combo afterwards
        QTest::addColumn<QString>("values");              // columns 2-26 as built; empty: nothing built

        const QString invalidFilter = "W: Filter parameter has invalid characters.";
        // Out-of-range stop losses are replaced in the combo, 300 by 0500 and 99999 by 6500. Each
        // raises an information box, and the file is still written.
        QTest::newRow("stop loss 300") << "cmbSTP" << "300" << QStringList{"I: Stoploss cannot be less than $500."} << true
                                       << "0500" << "1000500025015000300001000";
        QTest::newRow("stop loss 99999") << "cmbSTP" << "99999"
                                         << QStringList{"I: Stoploss cannot be more than $6500."} << true << "6500"
                                         << "1006500025015000300001000";
        // An empty filter fails both the character check and the length check, and nothing is
        // written. The built values lose the three filter columns: 22 characters instead of 25.
        QTest::newRow("empty filter") << "cmbFLT" << ""
                                      << QStringList{invalidFilter, "W: Filter must have 3 characters eg. 010."} << false
                                      << "2000" << "2000025015000300001000";
        // A leading blank and a '$' pass the checks and are written as they stand.
        QTest::newRow("filter with a blank first") << "cmbFLT" << " 10" << QStringList{} << true << "2000"
                                                   << " 102000025015000300001000";
        QTest::newRow("hexadecimal filter") << "cmbFLT" << "$12" << QStringList{} << true << "2000"
                                            << "$122000025015000300001000";
        // Six margin characters fail the length check. The built values still read 15000 in the
        // margin columns, the same as the start values.
        QTest::newRow("six-digit margin") << "cmbMRG" << "150000"
                                          << QStringList{"W: Margin must have 5 characters eg. 01000."} << false
                                          << "2000" << "1002000025015000300001000";
        // "2000x" gives a conversion error and no line is built, hence the empty values. "20x0"
        // instead gives the invalid-characters warning and a line carrying 20x0 in the stop-loss
        // columns.
        QTest::newRow("letter after four digits") << "cmbSTP" << "2000x"
                                                  << QStringList{"E: '2000x' is not a valid integer value"} << false
                                                  << "2000x" << "";
        QTest::newRow("letter in the first four") << "cmbSTP" << "20x0"
                                                  << QStringList{"W: Stoploss parameter has invalid characters."}
                                                  << false << "20x0" << "10020x0025015000300001000";
        // 2147483648 is one above the largest 32-bit signed value, and it gets the same conversion
        // error as "2000x".
        QTest::newRow("stop loss beyond 32 bits") << "cmbSTP" << "2147483648"
                                                  << QStringList{"E: '2147483648' is not a valid integer value"} << false
                                                  << "2147483648" << "";
    }
    void fieldInputs()
    {
        QFETCH(QString, combo);
        QFETCH(QString, text);
        QFETCH(QStringList, boxes);
        QFETCH(bool, written);
        QFETCH(QString, stopLoss);
        QFETCH(QString, values);
        Panel p;
        p.dir.remove("BONDS.SYS");
        p.click("PTR1");
        // The line built before typing. Rows that build nothing must leave CurrentParameterLine
        // equal to it.
        const QString before = p.built();
        p.type(combo, text);
        // The combo holds exactly the typed text, with no completion from its list.
        QCOMPARE(p.combo(combo)->currentText(), text);

        p.click("btnSetParmFile");
        // A successful write adds the success box after any warnings or information boxes.
        QCOMPARE(Boxes(), written ? boxes + QStringList{"I: The file has been successfully created."} : boxes);
        QCOMPARE(p.dir.exists("BONDS.SYS"), written);
        QCOMPARE(p.combo("cmbSTP")->currentText(), stopLoss);
        // line is the expected built line; empty values mean nothing was built.
        const QString line = values.isEmpty() ? QString() : LineOf(Selection{}, 'N', values);
        QCOMPARE(p.form.CurrentParameterLine, values.isEmpty() ? before : line);
        // ParameterLineValid is compared only when a line was built, and then it matches whether
        // the file was written.
        if (!values.isEmpty())
            QCOMPARE(p.form.ParameterLineValid, written);
        // The strip takes the new line only after a successful write; otherwise it still shows the
        // file read at showing.
        QCOMPARE(p.strip(), written ? line : DefaultLine);
        if (written)
            QCOMPARE(FileBytes(p.dir, "BONDS.SYS"), (line + "\r\n").toLatin1());

        // Save As keeps whatever was built, with no box of its own; the
        // stop loss is corrected by now, so only the warnings come again.
        Dialogs::ClearRecord();
        // Given as "set" without a suffix; the file is expected as set.par.
        Dialogs::QueueSaveFile(p.dir.file("set"));
        Dialogs::QueueAnswer(btnYes);
        p.action("Saveas1")->trigger();
        // Save As asks the create question, then raises the row's warnings and errors again. The
        // "I: " boxes drop out because the replaced stop loss is already in range.
        QStringList again{"Q: set.par does not exist. Do you want to create it?"};
        for (const QString &box : boxes) {
            if (!box.startsWith("I: "))
                again << box;
        }
        QCOMPARE(Boxes(), again);
        // Save As writes set.par whenever a line was built, even in rows where Create Parm File
        // wrote nothing.
        QCOMPARE(p.dir.exists("set.par"), !values.isEmpty());
        if (!values.isEmpty())
            QCOMPARE(FileBytes(p.dir, "set.par"), (line + "\r\n").toLatin1());
        // Save As leaves the strip as Create Parm File left it.
        QCOMPARE(p.strip(), written ? line : DefaultLine);
    }

    void emptyFilterSavesAnEightyOneCharacterLine()
    {
        Panel p;
        p.click("PTR1");
        // Index 22 is the last of the filter list's 23 items, the empty one.
        p.combo("cmbFLT")->setCurrentIndex(22);   // the list's empty item
        QCOMPARE(p.combo("cmbFLT")->currentText(), QString());
        Dialogs::QueueSaveFile(p.dir.file("short.par"));
        Dialogs::QueueAnswer(btnYes);
        p.action("Saveas1")->trigger();
        const QStringList lines = p.dir.readLines("short.par");
        QCOMPARE(lines.size(), 1);
        // 84 minus the three filter characters gives 81.
        QCOMPARE(lines.first().size(), 81);
        // 'N' in column 0, then the start line from index 4, which skips its flag and its three
        // filter characters.
        QCOMPARE(lines.first(), "N" + DefaultLine.mid(4));
    }

    void typingInACombo()
    {
        // No completion from the list, no item added, no button pressed by Return.
        Panel p;
        p.click("PTR1");
        p.type("cmbSTP", "2");
        // Return in the edit must not complete "2" from the list, add it as an item, or press a
        // button.
        QTest::keyClick(p.combo("cmbSTP")->lineEdit(), Qt::Key_Return);
        QCOMPARE(p.combo("cmbSTP")->currentText(), QString("2"));
        // 13 is the length of the stop-loss list itself, so nothing was added.
        QCOMPARE(p.combo("cmbSTP")->count(), 13);
        QCOMPARE(Describe(p.selection()), Describe(Selection{}));
        QCOMPARE(Boxes(), QStringList{});
        // Return did not close the form.
        QVERIFY(p.form.isVisible());
    }

    void saveDialog()
    {
        Panel p;
        // Cancelled: nothing built, nothing shown.
        p.click("PTR1");
        p.type("cmbFLT", "1x");
        const QString before = p.form.CurrentParameterLine;
        // An empty name answers the save dialog as a cancel.
        Dialogs::QueueSaveFile(QString());
        p.action("Saveas1")->trigger();
        QCOMPARE(Boxes(), QStringList{});
        // The cancel comes before any build, so the invalid "1x" raises no warning and the built
        // line stays as it was.
        QCOMPARE(p.form.CurrentParameterLine, before);

        // No to the create question is a cancel too.
        Dialogs::QueueSaveFile(p.dir.file("new.par"));
        // Answering No to the create question writes nothing.
        Dialogs::QueueAnswer(btnNo);
        p.action("Saveas1")->trigger();
        QCOMPARE(Boxes(), QStringList{"Q: new.par does not exist. Do you want to create it?"});
        QVERIFY(!p.dir.exists("new.par"));

        // An existing file: the overwrite question, No keeps it, Yes replaces
        // it. The same name in other letters is the same file, asked about as such.
        p.type("cmbFLT", "110");
        p.writeLine("old.par", "OLD");
        // Both spellings reach the existing old.par. The question names it old.par, and No leaves
        // its content "OLD".
        for (const char *name : {"old.par", "OLD.PAR"}) {
            Dialogs::ClearRecord();
            Dialogs::QueueSaveFile(p.dir.file(name));
            Dialogs::QueueAnswer(btnNo);
            p.action("Saveas1")->trigger();
            QCOMPARE(Boxes(), QStringList{"Q: old.par already exists. Do you want to replace it?"});
            QCOMPARE(p.dir.readLines("old.par"), QStringList{"OLD"});
        }
        // No separate OLD.PAR was created beside old.par.
        QVERIFY(!QFileInfo::exists(p.dir.file("OLD.PAR")));
        // "old" gets .par added, so after Yes it replaces old.par, and no file named old appears.
        Dialogs::QueueSaveFile(p.dir.file("old"));   // the suffix is added
        Dialogs::QueueAnswer(btnYes);
        p.action("Saveas1")->trigger();
        QCOMPARE(p.dir.readLines("old.par"), QStringList{LineOf(Selection{}, 'N', "1102000025015000300001000")});
        QVERIFY(!p.dir.exists("old"));
        // After the saves, the current directory is still the working directory.
        QCOMPARE(QDir::currentPath(), p.dir.path());
    }

    void loadRoundTrip()
    {
        Panel p;
        // Saved before any change, in Default Settings, so start.par holds DefaultLine with flag
        // Y.
        Dialogs::QueueSaveFile(p.dir.file("start.par"));
        Dialogs::QueueAnswer(btnYes);
        p.action("Saveas1")->trigger();
        QCOMPARE(p.dir.readLines("start.par"), QStringList{DefaultLine});

        // Free mode, changed selections and values, then Load.
        p.clicks("PTR1 btnXX V13 L10 TrailingStop");
        p.type("cmbCAP", "99999");
        Dialogs::ClearRecord();
        // Load restores every group, every value and the trailing stop from the file, with no box.
        p.load("start.par");
        QCOMPARE(Boxes(), QStringList{});
        QCOMPARE(p.strip(), DefaultLine);
        QCOMPARE(Describe(p.selection()), Describe(Selection{}));
        QCOMPARE(p.values(), QString("1002000025015000300001000"));
        QVERIFY(p.box("TrailingStop")->isChecked());
        // Loading does not return to Default Settings, so the built line has 'N' in column 0.
        QCOMPARE(p.built(), "N" + DefaultLine.mid(1));
        QCOMPARE(p.checkedPresets(), QStringList{});
        QCOMPARE(p.enabledPresets(), AllPresets);
        QVERIFY(!p.groupsLocked());
        QVERIFY(!p.combosLocked());
        p.verifyItemFlags();
        // Load leaves BONDS.SYS as it was.
        QCOMPARE(p.dir.readLines("BONDS.SYS"), QStringList{DefaultLine});   // untouched

        // From the Default Settings state the same: Free mode.
        Panel q;
        q.writeLine("start.par", DefaultLine);
        q.load("start.par");
        QCOMPARE(q.checkedPresets(), QStringList{});
        QCOMPARE(q.enabledPresets(), AllPresets);
        QVERIFY(!q.groupsLocked() && !q.combosLocked());
        QVERIFY(q.box("TrailingStop")->isEnabled());
        QCOMPARE(q.built(), "N" + DefaultLine.mid(1));

        // A loaded "N" turns the trailing stop off, caption and all.
        q.writeLine("off.par", DefaultLine.left(83) + "N");
        q.load("off.par");
        QVERIFY(!q.box("TrailingStop")->isChecked());
        QCOMPARE(q.box("TrailingStop")->text(), QString("Trailing Stop OFF."));
    }

    void linesAreLatin1BytesAndShownAsTheyStand()
    {
        Panel p;
        // Filter columns 1-3 hold "<b>" and column 4, the first stop-loss column, holds a byte
        // outside ASCII. The file is written as raw bytes.
        const QByteArray line = "Y<b>\xE9" + DefaultLine.mid(5).toLatin1();
        p.dir.writeBytes("odd.par", line + "\r\n");
        p.load("odd.par");
        // The strip shows each byte as its Latin-1 character, and the markup appears as text.
        QCOMPARE(p.strip(), QString::fromLatin1(line));
        QCOMPARE(p.form.pnlParams->textFormat(), Qt::PlainText);
        QCOMPARE(p.combo("cmbFLT")->currentText(), QString::fromLatin1("<b>"));
        QCOMPARE(p.combo("cmbSTP")->currentText(), QString::fromLatin1("\xE9") + "000");
        Dialogs::QueueSaveFile(p.dir.file("odd.par"));
        Dialogs::QueueAnswer(btnYes);
        p.action("Saveas1")->trigger();
        // Both fields fail the character check, yet Save As still writes the line after the
        // replace question.
        QCOMPARE(Boxes(), (QStringList{"Q: odd.par already exists. Do you want to replace it?",
                                       "W: Filter parameter has invalid characters.",
                                       "W: Stoploss parameter has invalid characters."}));
        // The file gets the same bytes back, with 'N' in column 0.
        QCOMPARE(FileBytes(p.dir, "odd.par"), "N" + line.mid(1) + "\r\n");
    }

    void loadEmptyFileAndBlankLine()
    {
        Panel p;
        // Free mode with the trailing stop turned off.
        p.clicks("PTR1 TrailingStop");
        p.dir.writeBytes("empty.par", QByteArray());
        // An empty file empties the strip and all six combos. It leaves the groups as after a
        // Clear: X and L without items, V with V17 and V18. No box is raised.
        p.load("empty.par");
        QCOMPARE(p.strip(), QString());
        QCOMPARE(p.values(), QString());
        Selection cleared;
        cleared.x = {}, cleared.l = {}, cleared.v = VCleared;
        QCOMPARE(Describe(p.selection()), Describe(cleared));
        QVERIFY(!p.box("TrailingStop")->isChecked());
        QCOMPARE(Boxes(), QStringList{});

        // A line that begins with a blank is shown and not applied; LF alone ends it.
        p.dir.writeBytes("blank.par", " 1002000025015000300001000V12.4\nsecond\n");
        p.load("blank.par");
        // Only the text before the first LF is shown, and the second line is ignored.
        QCOMPARE(p.strip(), QString(" 1002000025015000300001000V12.4"));
        // A line starting with a blank leaves the controls as the empty file left them.
        QCOMPARE(Describe(p.selection()), Describe(cleared));
        QCOMPARE(p.values(), QString());

        // Cancelled: one blank in the strip, the controls unchanged.
        p.writeLine("set.par", DefaultLine);
        p.load("set.par");
        // An empty list answers the open dialog as a cancel.
        Dialogs::QueueOpenFiles({});
        p.action("Load1")->trigger();
        // A cancelled load puts a single blank in both the strip and LoadedParameterLine, while
        // the controls keep set.par's values.
        QCOMPARE(p.strip(), QString(" "));
        QCOMPARE(p.form.LoadedParameterLine, QString(" "));
        QCOMPARE(Describe(p.selection()), Describe(Selection{}));
        QCOMPARE(p.values(), QString("1002000025015000300001000"));
        QCOMPARE(Boxes(), QStringList{});
    }

    void loadVMasterOffWithV17AndV18()
    {
        Panel p;
        // The start line with its V segment replaced: '.' for the master, dots for V1-V16, then
        // '8' and '9' for V17 and V18. That is 26 + 19 + 39 = 84 characters.
        QString line = DefaultLine.left(26) + ".................89" + DefaultLine.mid(45);
        QCOMPARE(line.size(), 84);
        p.writeLine("v.par", line);
        p.load("v.par");
        Selection s;
        s.vMaster = false, s.v = VCleared;
        // The same state that the cascade row "V master off with V17 and V18 on stays off"
        // reaches.
        QCOMPARE(Describe(p.selection()), Describe(s));
        QCOMPARE(p.built(), "N" + line.mid(1));

        // Dots in columns 44 and 45 turn V17 and V18 off. V3's digit checks
        // it without turning the master on: V3 has no handler.
        line[43] = '.';
        line[44] = '.';
        line[29] = '3';
        p.writeLine("v.par", line);
        Dialogs::ClearRecord();
        p.load("v.par");
        s.v = {3};
        // The master stays off, and V3 alone is checked.
        QCOMPARE(Describe(p.selection()), Describe(s));
        QCOMPARE(Boxes(), QStringList{});
    }

    void deadItemsAcrossLoads()
    {
        // A dead item's digit checks it (and its master); it is not enabled.
        Panel p;
        QString line = DefaultLine;
        // The X master is at index 45 and X1 at 46, so index 47 is X2.
        line[47] = '2';    // X2
        line[29] = '3';    // V3: checked, still written "."
        p.writeLine("dead.par", line);
        p.load("dead.par");
        QVERIFY(p.box("X2")->isChecked());
        QVERIFY(p.box("V3")->isChecked());
        // Digits loaded for dead items check them without enabling them.
        p.verifyItemFlags();
        // X2's digit is written at index 47. V3 is still written '.', matching what LineOf does
        // for V3.
        QCOMPARE(p.built(), "N" + DefaultLine.mid(1, 46) + "2" + DefaultLine.mid(48));

        // Kept through a load that does not name it ...
        p.writeLine("plain.par", DefaultLine);
        p.load("plain.par");
        QVERIFY(p.box("X2")->isChecked());
        QVERIFY(p.box("V3")->isChecked());
        // ... until its master's column is "." (the V master leaves V3).
        QString off = DefaultLine;
        off[45] = '.';
        off[26] = '.';
        p.writeLine("off.par", off);
        p.load("off.par");
        // A '.' for the X master unchecks X2, but a '.' for the V master leaves V3 checked.
        QVERIFY(!p.box("X2")->isChecked());
        QVERIFY(p.box("V3")->isChecked());
    }

    void loadInAPresetModeEndsInFreeMode_data()
    {
        QTest::addColumn<QString>("preset");
        QTest::newRow("X-Algorithms only") << "PTR2";
        QTest::newRow("No Algorithms") << "PTR8";
        QTest::newRow("No. #1 Algorithm only") << "PTR6";
    }
    void loadInAPresetModeEndsInFreeMode()
    {
        QFETCH(QString, preset);
        Panel p;
        // Leaves Default Settings, then enters the preset under test.
        p.clicks("PTR1 " + preset);
        Selection s;
        // A selection that no preset gives: V2, V17 and V18; X15 alone; L with its master off and
        // no items.
        s.vMaster = true, s.v = {2, 17, 18};
        s.xMaster = true, s.x = {15};
        s.lMaster = false, s.l = {};
        // The file carries flag 'Y' and the values 110, 3000, 0500, 20000, 40000 and 0500.
        const QString line = LineOf(s, 'Y', "1103000050020000400000500");
        p.writeLine("few.par", line);
        p.load("few.par");
        QCOMPARE(Describe(p.selection()), Describe(s));
        QCOMPARE(p.checkedPresets(), QStringList{});
        QCOMPARE(p.enabledPresets(), AllPresets);
        QVERIFY(!p.groupsLocked() && !p.combosLocked());
        // The file's 'Y' is not taken over; Free mode builds 'N'.
        QCOMPARE(p.built(), "N" + line.mid(1));
    }

    void fileFailures()
    {
        // No "BONDS.SYS" at showing: the error box, the strip as it was.
        {
            Panel p;
            // Hiding and showing the form again makes it read BONDS.SYS anew.
            p.form.hide();
            // "kept" marks the strip, so the test can see that a failed read leaves it alone.
            p.form.pnlParams->setText("kept");
            p.dir.remove("BONDS.SYS");
            p.form.show();
            QCOMPARE(Boxes().size(), 1);
            QVERIFY2(Boxes().first().startsWith("E: Cannot open file \"BONDS.SYS\""), qPrintable(Boxes().first()));
            QCOMPARE(p.strip(), QString("kept"));
            // An empty one gives an empty strip; a bare name in any case.
            p.form.hide();
            // With BONDS.SYS gone, a lowercase bonds.sys is found. Being empty, it empties the
            // strip.
            p.dir.writeBytes("bonds.sys", QByteArray());
            p.form.show();
            QCOMPARE(p.strip(), QString());
            // Written under the name it has on disk.
            p.click("btnSetParmFile");
            // Create Parm File writes under the lowercase name found on disk and creates no
            // BONDS.SYS.
            QCOMPARE(FileBytes(p.dir, "bonds.sys"), (DefaultLine + "\r\n").toLatin1());
            QVERIFY(!p.dir.exists("BONDS.SYS"));
        }
        // A directory named "BONDS.SYS": nothing read, nothing written.
        {
            Panel p;
            p.form.hide();
            p.dir.remove("BONDS.SYS");
            // A directory where the file should be makes both the read on showing and the write
            // fail.
            QVERIFY(QDir(p.dir.path()).mkdir("BONDS.SYS"));
            p.form.show();
            QCOMPARE(Boxes().size(), 1);
            QVERIFY(Boxes().first().startsWith("E: "));
            Dialogs::ClearRecord();
            p.form.pnlParams->setText("kept");
            p.click("btnSetParmFile");
            QCOMPARE(Boxes().size(), 1);
            QVERIFY2(Boxes().first().startsWith("E: Cannot create file \"BONDS.SYS\""), qPrintable(Boxes().first()));
            QVERIFY(QFileInfo(p.dir.file("BONDS.SYS")).isDir());
            QCOMPARE(p.strip(), QString("kept"));
        }
        // A write cut by the size limit: the old file byte for byte, the
        // error box, no strip and no success box.
        {
            Panel p;
            // A ten-byte file, read as the strip "OLD LINE" with its CR LF dropped.
            p.dir.writeBytes("BONDS.SYS", "OLD LINE\r\n");
            p.form.hide();
            p.form.show();
            QCOMPARE(p.strip(), QString("OLD LINE"));
            Dialogs::ClearRecord();
            rlimit saved{};
            getrlimit(RLIMIT_FSIZE, &saved);
            // SIGXFSZ would end the process once a write passes the limit. With it ignored, the
            // write fails instead, and the form reports the failure.
            signal(SIGXFSZ, SIG_IGN);
            rlimit low = saved;
            // 40 bytes is below the 86 bytes of the line plus CR LF, so the write is cut short.
            low.rlim_cur = 40;
            QCOMPARE(setrlimit(RLIMIT_FSIZE, &low), 0);
            p.click("btnSetParmFile");
            // The limit is restored right after the click, so later writes in the run are not cut
            // short.
            setrlimit(RLIMIT_FSIZE, &saved);
            QCOMPARE(Boxes().size(), 1);
            QVERIFY2(Boxes().first().startsWith("E: Write error on file \"BONDS.SYS\""), qPrintable(Boxes().first()));
            // The old file survives byte for byte.
            QCOMPARE(FileBytes(p.dir, "BONDS.SYS"), QByteArray("OLD LINE\r\n"));
            QCOMPARE(p.strip(), QString("OLD LINE"));
            // No other file matching BONDS.SYS* was left beside it.
            QCOMPARE(QDir(p.dir.path()).entryList({"BONDS.SYS*"}, QDir::Files), QStringList{"BONDS.SYS"});
        }
    }

    void unreadableParFile()
    {
        Panel p;
        p.click("PTR1");
        p.click("X1");
        // A directory named bad.par cannot be opened as a file.
        QVERIFY(QDir(p.dir.path()).mkdir("bad.par"));
        p.form.pnlParams->setText("before");
        p.load("bad.par");
        QCOMPARE(Boxes().size(), 1);
        QVERIFY2(Boxes().first().startsWith("E: Cannot open file"), qPrintable(Boxes().first()));
        // A failed load leaves both the strip and the selection, with X1 off, as they were.
        QCOMPARE(p.strip(), QString("before"));
        Selection s;
        s.x.removeAll(1);
        QCOMPARE(Describe(p.selection()), Describe(s));
    }

    void helpAndExit()
    {
        Panel p;
        p.action("Help2")->trigger();
        // Help > Contents opens PARAMS.HLP, and the viewer is closed before going on.
        QCOMPARE(HelpViewer::LastOpened(), QString("PARAMS.HLP"));
        HelpViewer::Close();
        p.click("PTR1");
        p.click("X1");
        p.dir.remove("BONDS.SYS");
        // Exit hides the form without writing BONDS.SYS and without a box, even after a change in
        // Free mode.
        p.action("Exit1")->trigger();
        QVERIFY(!p.form.isVisible());
        QVERIFY(!p.dir.exists("BONDS.SYS"));   // nothing saved
        QCOMPARE(Boxes(), QStringList{});
    }

    void twoShowingsFromToolsParams()
    {
        WorkDir dir;
        FrontEnd frontEnd;
        // The main form's Tools > Params action shows frmQelparam modally.
        QAction *params = frmQEL5100->findChild<QAction *>("ChangeParams1");
        QString firstStrip;
        // Runs while the first showing is modal. It reads the strip, leaves Default Settings by a
        // click, unchecks X1 directly and sets the filter text to 105.
        Dialogs::QueueModalAction([&](QDialog *) {
            firstStrip = frmQelparam->pnlParams->text();
            auto *ptr1 = frmQelparam->cbx_PTR1;
            QTest::mouseClick(ptr1, Qt::LeftButton, {}, QPoint(6, ptr1->height() / 2));
            frmQelparam->cbx_X[0]->setChecked(false);
            frmQelparam->cmbFLT->setEditText("105");
        });
        params->trigger();
        QCOMPARE(firstStrip, DefaultLine);
        // By the time the action returns, the form is hidden.
        QVERIFY(!frmQelparam->isVisible());

        // BONDS.SYS changes between the two showings.
        dir.writeLines("BONDS.SYS", {"SECOND SHOWING"});
        QString secondStrip, secondLine;
        Dialogs::QueueModalAction([&](QDialog *) {
            secondStrip = frmQelparam->pnlParams->text();
            frmQelparam->BuildParameterLine();
            secondLine = frmQelparam->CurrentParameterLine;
        });
        params->trigger();
        // The second showing reads the changed file into the strip.
        QCOMPARE(secondStrip, QString("SECOND SHOWING"));
        Selection s;
        s.x.removeAll(1);
        // The controls still hold the first showing's changes: flag N, filter 105 and X1 off.
        QCOMPARE(secondLine, LineOf(s, 'N', "1052000025015000300001000"));
        QVERIFY(!frmQelparam->cbx_PTR1->isChecked());
        QCOMPARE(BoxTexts(), QStringList{});
        // Both showings are recorded as modal windows named frmQelparam.
        QCOMPARE(Dialogs::ModalWindowsShown(), (QStringList{"frmQelparam", "frmQelparam"}));
    }

    // A value pasted with its line end goes in without it; a typed mark of
    // a lone CR is refused.
    void valueBoxesTakeWhatTheFileCanHold()
    {
        Panel p;
        p.clicks("PTR1");
        QComboBox *filter = p.combo("cmbFLT");
        // Starts from an empty edit, so the pasted text is all that the combo holds.
        filter->clearEditText();
        QApplication::clipboard()->setText("110\r\n");
        // Ctrl+V pastes the clipboard; the CR LF at its end does not reach the combo.
        QTest::keyClick(filter, Qt::Key_V, Qt::ControlModifier);
        // The typed character is refused with the warning below.
        TypeText(filter, QString::fromUtf8("\xE2\x86\xB5"));
        // The refused character leaves the text at 110.
        QCOMPARE(filter->currentText(), QString("110"));
        QCOMPARE(Boxes(), QStringList{QString::fromUtf8(
                              "W: The character \"\xE2\x86\xB5\" (U+21B5) cannot be stored in the file and was not entered.")});
    }
};

QEL_TEST_MAIN(TestQelparam)
#include "tst_qelparam.moc"
