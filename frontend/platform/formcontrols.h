#pragma once
// A list box of the calendar and the chart viewer whose selection is its
// current row. The menus of those windows come with it (menus.h).
#include "menus.h"
#include "textfiles.h"

#include <QListWidget>

// A list box whose selection is the row last clicked or moved to with the
// keys. Taking the focus gives it no current row of its own (the toolkit
// would make row 0 current without highlighting it), so no command acts on
// an entry the user never chose.
class TListBox : public QListWidget {
    Q_OBJECT
public:
    explicit TListBox(QWidget *parent = nullptr);
    // The highlighted current row, or -1.
    int Selection() const;
    // No current row and no highlight.
    void SelectNone();
    // Replaces the entries without a selection and without any signal.
    // As in a text pane, a CR inside an entry shows as CodePage::LoneCrMark
    // and entry i keeps the line end ends[i] (CR LF for an entry without).
    void SetLines(const QStringList &lines, const TextFiles::LineEnds &ends = {});
    QStringList Lines() const;
    QString Line(int row) const;   // as Lines() holds it
    TextFiles::LineEnds LineEnds() const;
    // Throws QelError as TextFiles::ReadLines does; the entries stay then.
    void LoadFromFile(const QString &fileName);
    void SaveToFile(const QString &fileName) const;

protected:
    void focusInEvent(QFocusEvent *event) override;
};
