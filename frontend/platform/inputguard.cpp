#include "inputguard.h"

#include "codepage.h"
#include "dialogs.h"

#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QScopedValueRollback>

namespace InputGuard {

namespace {
// A few refused characters are named; the rest are counted.
constexpr qsizetype NamedAtMost = 3;

QString NotHeldWarning(const QList<char32_t> &refused)
{
    QStringList names;
    for (qsizetype i = 0; i < std::min(refused.size(), NamedAtMost); ++i)
        names << CodePage::NameOf(refused.at(i));
    if (refused.size() == 1)
        return QStringLiteral("The character %1 cannot be stored in the file and was not entered.").arg(names.first());
    const QString listed = refused.size() > NamedAtMost
        ? names.join(QStringLiteral(", ")) + QStringLiteral(" and %1 more").arg(refused.size() - NamedAtMost)
        : names.mid(0, names.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + names.last();
    return QStringLiteral("The characters %1 cannot be stored in the file and were not entered.").arg(listed);
}
} // namespace

std::optional<QString> Admit(const QString &input, bool oneLine, Way way)
{
    QString text = input.normalized(QString::NormalizationForm_C);
    if (oneLine) {
        // Text copied from most editors ends with its line's end.
        if (way == Way::Pasted)
            text.chop(text.endsWith(u"\r\n") ? 2 : text.endsWith(u'\n') ? 1 : 0);
        if (text.contains(u'\n') || text.contains(u'\r')) {
            Dialogs::Warning(QStringLiteral("The box holds one line: a line break cannot be entered."));
            return std::nullopt;
        }
    }
    QList<char32_t> refused;
    for (const char32_t c : text.toUcs4()) {
        if (!CodePage::Holds(c) && !refused.contains(c))
            refused << c;
    }
    if (refused.isEmpty())
        return text;
    Dialogs::Warning(NotHeldWarning(refused));
    return std::nullopt;
}

bool TakeText(const QString &text, bool oneLine, Way way, const std::function<void(const QString &)> &enter)
{
    const std::optional<QString> admitted = Admit(text, oneLine, way);
    if (admitted == text)
        return false;
    if (admitted)
        enter(*admitted);
    return true;
}

bool TakeKey(QKeyEvent *event, bool oneLine, const std::function<void(const QString &)> &enter)
{
    const QString text = event->text();
    // A key's control character (Return, Tab, Backspace, Ctrl+letter) is a
    // command to the control, not text. Other characters that do not print
    // (a zero-width space, a direction mark, a private-use character) are
    // text the control would insert, and are checked as such.
    if (text.size() == 1 && text.at(0).category() == QChar::Other_Control)
        return false;
    if (!TakeText(text, oneLine, Way::Typed, enter))
        return false;
    event->accept();
    return true;
}

bool TakeCommit(QInputMethodEvent *event, bool oneLine, const std::function<void(QInputMethodEvent *)> &deliver)
{
    const QString commit = event->commitString();
    if (commit.isEmpty())
        return false;
    const std::optional<QString> admitted = Admit(commit, oneLine, Way::Committed);
    if (admitted == commit)
        return false;
    if (admitted) {
        QInputMethodEvent composed(event->preeditString(), event->attributes());
        composed.setCommitString(*admitted, event->replacementStart(), event->replacementLength());
        deliver(&composed);
    } else {
        QInputMethodEvent cleared;
        deliver(&cleared);
        QGuiApplication::inputMethod()->reset();
    }
    event->accept();
    return true;
}

} // namespace InputGuard

namespace {
using InputGuard::Way;

// Watches a line edit (and the combo box that forwards its keys and input
// methods to it) for every way text comes in. A line edit's paste is no
// virtual function, so its ways in are its key, mouse and menu events.
class FileTextFilter : public QObject {
public:
    FileTextFilter(QLineEdit *edit, QObject *parent)
        : QObject(parent), m_edit(edit)
    {
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only the events that bring text in are looked at: the box sends
        // others while it is being destroyed, when it is no box any more.
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::InputMethod:
        case QEvent::Drop:
        case QEvent::MouseButtonRelease:
        case QEvent::ContextMenu:
            break;
        default:
            return false;
        }
        if (m_delivering || m_edit->isReadOnly())
            return false;
        switch (event->type()) {
        case QEvent::KeyPress: {
            auto *key = static_cast<QKeyEvent *>(event);
            if (key->matches(QKeySequence::Paste))
                return TakePaste(QClipboard::Clipboard) && Taken(key);
            return InputGuard::TakeKey(key, true, [this](const QString &text) { m_edit->insert(text); });
        }
        case QEvent::InputMethod:
            return InputGuard::TakeCommit(static_cast<QInputMethodEvent *>(event), true,
                                          [this](QInputMethodEvent *instead) { Deliver(instead); });
        case QEvent::Drop:
            return TakeDrop(static_cast<QDropEvent *>(event));
        case QEvent::MouseButtonRelease:
            // The middle button pastes the selection where the system has one.
            if (watched == m_edit && static_cast<QMouseEvent *>(event)->button() == Qt::MiddleButton
                && QGuiApplication::clipboard()->supportsSelection())
                return TakePaste(QClipboard::Selection) && Taken(event);
            return false;
        case QEvent::ContextMenu:
            if (watched != m_edit || m_edit->contextMenuPolicy() != Qt::DefaultContextMenu)
                return false;
            ShowContextMenu(static_cast<QContextMenuEvent *>(event)->globalPos());
            return true;
        default:
            return false;
        }
    }

private:
    // An event taken here goes on to no other control either.
    static bool Taken(QEvent *event)
    {
        event->accept();
        return true;
    }

    bool TakePaste(QClipboard::Mode mode)
    {
        return InputGuard::TakeText(QGuiApplication::clipboard()->text(mode), true, Way::Pasted,
                                    [this, mode](const QString &text) {
                                        if (mode == QClipboard::Selection)
                                            m_edit->deselect();
                                        m_edit->insert(text);
                                    });
    }

    // A refused drop is ignored, so that a text moved from elsewhere stays
    // there; a composed one is dropped as the box drops any text.
    bool TakeDrop(QDropEvent *drop)
    {
        const QMimeData *data = drop->mimeData();
        if (!data || !data->hasText())
            return false;
        const std::optional<QString> admitted = InputGuard::Admit(data->text(), true, Way::Pasted);
        if (admitted == data->text())
            return false;
        if (!admitted) {
            // The box's drag caret goes as after a drag that left it.
            QDragLeaveEvent leave;
            Deliver(&leave);
            drop->setDropAction(Qt::IgnoreAction);
            drop->ignore();
            return true;
        }
        QMimeData composed;
        composed.setText(*admitted);
        QDropEvent instead(drop->position(), drop->possibleActions(), &composed, drop->buttons(), drop->modifiers());
        instead.setDropAction(drop->dropAction());
        Deliver(&instead);
        drop->setDropAction(instead.dropAction());
        drop->setAccepted(instead.isAccepted());
        return true;
    }

    // The box's own menu, its Paste guarded as the keys are.
    void ShowContextMenu(const QPoint &at)
    {
        QMenu *menu = m_edit->createStandardContextMenu();
        const QString pasteCaption = QLineEdit::tr("&Paste");
        for (QAction *action : menu->actions()) {
            if (action->objectName() != u"edit-paste" && action->text().section(u'\t', 0, 0) != pasteCaption)
                continue;
            QObject::disconnect(action, nullptr, m_edit, nullptr);
            connect(action, &QAction::triggered, m_edit, [this] {
                if (!TakePaste(QClipboard::Clipboard))
                    m_edit->paste();
            });
        }
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(at);
    }

    void Deliver(QEvent *event)
    {
        const QScopedValueRollback delivering(m_delivering, true);
        QCoreApplication::sendEvent(m_edit, event);
    }

    QLineEdit *m_edit;
    bool m_delivering = false;
};
} // namespace

void GuardFileText(QLineEdit *edit)
{
    edit->installEventFilter(new FileTextFilter(edit, edit));
}

void GuardFileText(QComboBox *combo)
{
    auto *filter = new FileTextFilter(combo->lineEdit(), combo);
    combo->installEventFilter(filter);
    combo->lineEdit()->installEventFilter(filter);
}
