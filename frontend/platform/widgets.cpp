#include "widgets.h"

#include "codepage.h"
#include "files.h"
#include "inputguard.h"
#include "logic/qelerror.h"
#include "textfiles.h"

#include <QDropEvent>
#include <QGuiApplication>
#include <QFileInfo>
#include <QImageReader>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>

QColor ToQColor(TColor color)
{
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

void SetFace(QWidget *widget, TColor color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, ToQColor(color));
    palette.setColor(QPalette::Window, ToQColor(color));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

QFont DesignFont(const QString &family, int pixelHeight, bool bold)
{
    QFont font(family);
    if (family.startsWith(QLatin1String("Courier")) || family == QLatin1String("Lucida Console")) {
        font.setStyleHint(QFont::TypeWriter);
        font.setFixedPitch(true);
    } else if (family == QLatin1String("MS Sans Serif")) {
        font.setStyleHint(QFont::SansSerif);
    }
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

QFont FixedPitchFont(int pixelHeight, bool bold)
{
    return DesignFont(QStringLiteral("Courier New"), pixelHeight, bold);
}

TMemo::TMemo(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::NoWrap);
    SetScrollBars(ScrollBars::None);
}

void TMemo::SetReadOnly(bool readOnly)
{
    setReadOnly(readOnly);
    if (readOnly)
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

namespace {
// A line's end as its block keeps it: a property of the block's format,
// which stays with the block when lines are added or removed around it, is
// restored by undo with the block, and goes to both halves of a line split
// by Enter. A block without it ends with CR LF.
constexpr int LineEndProperty = QTextFormat::UserProperty;

TextFiles::LineEnd EndOf(const QTextBlock &block)
{
    switch (block.blockFormat().intProperty(LineEndProperty)) {
    case int(TextFiles::LineEnd::Lf): return TextFiles::LineEnd::Lf;
    case int(TextFiles::LineEnd::None): return TextFiles::LineEnd::None;
    default: return TextFiles::LineEnd::CrLf;
    }
}
} // namespace

void TMemo::SetLines(const QStringList &lines, const TextFiles::LineEnds &ends)
{
    QString text;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text += QLatin1Char('\n');
        text += CodePage::ShownLine(lines.at(i));
    }
    setPlainText(text);
    // The ends are no edit: outside the undo history, the modified flag kept.
    const bool modified = document()->isModified();
    const bool undo = document()->isUndoRedoEnabled();
    document()->setUndoRedoEnabled(false);
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    QTextBlock block = document()->begin();
    for (qsizetype i = 0; i < ends.size() && block.isValid(); ++i, block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        format.setProperty(LineEndProperty, int(ends.at(i)));
        cursor.setPosition(block.position());
        cursor.setBlockFormat(format);
    }
    cursor.endEditBlock();
    document()->setUndoRedoEnabled(undo);
    document()->setModified(modified);
    m_oneEmptyLine = lines.size() == 1 && lines.first().isEmpty();
}

// An empty text is the one empty line the pane was given, or no line at
// all: an empty file and a file of one empty line both save as they were
// loaded, also after edits that were undone, and a pane emptied by editing
// saves nothing.
bool TMemo::NoLines() const
{
    return document()->isEmpty() && !m_oneEmptyLine;
}

QStringList TMemo::Lines() const
{
    if (NoLines())
        return {};
    QStringList lines;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        lines << CodePage::StoredLine(block.text());
    return lines;
}

TextFiles::LineEnds TMemo::LineEnds() const
{
    if (NoLines())
        return {};
    TextFiles::LineEnds ends;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        ends << EndOf(block);
    return ends;
}

void TMemo::AppendLine(const QString &line)
{
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    const bool first = NoLines();
    if (!first)
        cursor.insertBlock(QTextBlockFormat());   // no line end of its own: CR LF
    cursor.insertText(CodePage::ShownLine(line));
    m_oneEmptyLine = first && line.isEmpty();
}

void TMemo::Clear()
{
    clear();
    m_oneEmptyLine = false;
}

void TMemo::LoadFromFile(const QString &fileName)
{
    TextFiles::LineEnds ends;
    const QStringList lines = TextFiles::ReadLines(fileName, &ends);
    SetLines(lines, ends);
}

void TMemo::SaveToFile(const QString &fileName) const
{
    TextFiles::WriteLines(fileName, Lines(), LineEnds());
}

void TMemo::SetColor(TColor color)
{
    m_color = color;
    SetFace(this, color);
    SetFace(viewport(), color);
}

void TMemo::SetScrollBars(ScrollBars bars)
{
    m_scrollBars = bars;
    setVerticalScrollBarPolicy(bars == ScrollBars::None ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(bars == ScrollBars::Both ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void TMemo::mouseReleaseEvent(QMouseEvent *event)
{
    QPlainTextEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        emit clicked();
}

// Typing, input methods, paste and drop: the ways text comes into the pane.
bool TMemo::TakeTyped(QKeyEvent *event)
{
    return GuardsInput() && InputGuard::TakeKey(event, false, [this](const QString &text) { insertPlainText(text); });
}

void TMemo::keyPressEvent(QKeyEvent *event)
{
    if (TakeTyped(event) || BreakLine(event))
        return;
    QPlainTextEdit::keyPressEvent(event);
}

// Enter and Shift+Enter break the line at the caret, in one undo step, and
// both parts keep the line's end. The toolkit's own Enter, in an empty line
// with a format of its own, only clears that format (the line's end) and
// breaks the line at the second press; its Shift+Enter puts a line
// separator into the line, a character the files cannot hold.
bool TMemo::BreakLine(QKeyEvent *event)
{
    if (isReadOnly()
        || !(event->matches(QKeySequence::InsertParagraphSeparator) || event->matches(QKeySequence::InsertLineSeparator)))
        return false;
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    cursor.insertBlock(cursor.blockFormat());
    cursor.endEditBlock();
    setTextCursor(cursor);
    ensureCursorVisible();
    event->accept();
    return true;
}

void TMemo::inputMethodEvent(QInputMethodEvent *event)
{
    // The toolkit's text control would put a commit into a read-only pane.
    if (isReadOnly()) {
        event->accept();
        return;
    }
    const auto deliver = [this](QInputMethodEvent *instead) { QPlainTextEdit::inputMethodEvent(instead); };
    if (!(GuardsInput() && InputGuard::TakeCommit(event, false, deliver)))
        QPlainTextEdit::inputMethodEvent(event);
}

void TMemo::insertFromMimeData(const QMimeData *source)
{
    const auto enter = [this](const QString &text) {
        QMimeData composed;
        composed.setText(text);
        QPlainTextEdit::insertFromMimeData(&composed);
    };
    if (!(GuardsInput() && source && source->hasText()
          && InputGuard::TakeText(source->text(), false, InputGuard::Way::Pasted, enter)))
        QPlainTextEdit::insertFromMimeData(source);
}

// A refused drop is ignored before the pane acts on it, so that a text
// moved from elsewhere, this pane too, stays where it was.
void TMemo::dropEvent(QDropEvent *event)
{
    const QMimeData *data = event->mimeData();
    if (GuardsInput() && data && data->hasText()) {
        // The drag ends here, before any box: its scrolling at the pane's
        // edge and its drop marker would otherwise go on after a refusal.
        QDragLeaveEvent leave;
        QPlainTextEdit::dragLeaveEvent(&leave);
        if (!InputGuard::Admit(data->text(), false, InputGuard::Way::Pasted)) {
            event->setDropAction(Qt::IgnoreAction);
            event->ignore();
            return;
        }
    }
    QPlainTextEdit::dropEvent(event);
}

TImage::TImage(QWidget *parent)
    : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
}

void TImage::LoadFromFile(const QString &fileName)
{
    const QString actual = Files::Resolve(fileName);
    if (!Files::FileExists(actual))
        throw QelError(QStringLiteral("Cannot open file \"%1\". No such file or directory").arg(fileName));
    TextFiles::CheckLoadSize(fileName, QFileInfo(actual).size(), TextFiles::PictureLimit);
    QImageReader reader(actual);
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    if (image.isNull())
        throw QelError(QStringLiteral("Picture \"%1\" is not valid: %2").arg(fileName, reader.errorString()));
    setPixmap(QPixmap::fromImage(image));
    m_file = fileName;
}

void TImage::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        emit clicked();
}

TPanel::TPanel(QWidget *parent)
    : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    // A caption is shown exactly as given, never read as markup.
    setTextFormat(Qt::PlainText);
    setAutoFillBackground(true);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    SetColor(m_color);
}

void TPanel::SetColor(TColor color)
{
    m_color = color;
    SetFace(this, color);
}

void Place(QWidget *widget, int x, int y, int w, int h)
{
    widget->setGeometry(x, y, w, h);
}

void CentreOnScreen(QWidget *window)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    window->move(area.x() + (area.width() - window->width()) / 2,
                 area.y() + (area.height() - window->height()) / 2);
}

void PlaceCaret(QPlainTextEdit *pane, int line, int column)
{
    const QTextBlock block = pane->document()->findBlockByNumber(line);
    if (!block.isValid())
        return;
    QTextCursor cursor(block);
    cursor.setPosition(block.position() + std::min(column, block.length() - 1));
    pane->setTextCursor(cursor);
    pane->ensureCursorVisible();
}
