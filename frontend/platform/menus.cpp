/*
 * Builds the main menus of dialog windows and decides which control gets a shared keyboard
 * shortcut. MenuAndClient stacks a bar over a fixed-size client area and calls F10OpensMenus,
 * which adds at most one named F10 shortcut per window. ButtonKeysBeforeMenus gathers the buttons
 * whose shortcut equals a menu title's mnemonic and filters shortcut events on the bar and those
 * buttons. Item handlers run wrapped by Guarded.
 */
#include "menus.h"

#include <QAbstractButton>
#include <QDialog>
#include <QShortcut>
#include <QShortcutEvent>
#include <QVBoxLayout>

namespace {
// Whichever of the two the toolkit hands a shared key to, the button runs.
class ButtonKeys : public QObject {
public:
    ButtonKeys(const QList<QAbstractButton *> &buttons, QObject *parent) : QObject(parent), m_buttons(buttons) {}

protected:
    // A Shortcut event clicks the first gathered button with that key that is visible and enabled,
    // and is consumed; any other event, or a key no such button takes, goes on unchanged.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Shortcut) {
            const QKeySequence key = static_cast<QShortcutEvent *>(event)->key();
            for (QAbstractButton *button : m_buttons) {
                if (button->shortcut() == key && button->isVisible() && button->isEnabled()) {
                    button->animateClick();
                    return true;
                }
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QList<QAbstractButton *> m_buttons;
};
} // namespace

QMenu *AddMenu(QMenuBar *bar, const char *name, const char *caption)
{
    QMenu *menu = bar->addMenu(QLatin1String(caption));
    menu->setObjectName(QLatin1String(name));
    return menu;
}

QWidget *MenuAndClient(QDialog *form, QMenuBar **bar, int width, int height)
{
    auto *layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The window cannot be resized and takes the height of the bar plus the client area.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    *bar = new QMenuBar(form);
    layout->setMenuBar(*bar);
    auto *client = new QWidget(form);
    client->setObjectName(QStringLiteral("ClientArea"));
    client->setFixedSize(width, height);
    layout->addWidget(client);
    F10OpensMenus(*bar);
    return client;
}

void F10OpensMenus(QMenuBar *bar)
{
    QWidget *window = bar->window();
    const QString name = QStringLiteral("F10OpensMenus");
    // Two shortcuts of one key in a window would both stay silent.
    if (window->findChild<QShortcut *>(name, Qt::FindDirectChildrenOnly))
        return;
    auto *f10 = new QShortcut(QKeySequence(Qt::Key_F10), window);
    f10->setObjectName(name);
    QObject::connect(f10, &QShortcut::activated, bar, [bar] {
        // If no title is visible and enabled, F10 does nothing.
        for (QAction *title : bar->actions()) {
            if (title->isVisible() && title->isEnabled()) {
                bar->setActiveAction(title);
                return;
            }
        }
    });
}

void ButtonKeysBeforeMenus(QMenuBar *bar)
{
    QList<QKeySequence> titleKeys;
    // A title without '&' gives an empty key sequence, so the isEmpty test below keeps buttons
    // without a shortcut from matching it.
    for (QAction *title : bar->actions())
        titleKeys << QKeySequence::mnemonic(title->text());
    QList<QAbstractButton *> buttons;
    // Only buttons that exist at this call are gathered; buttons added later are not covered.
    for (QAbstractButton *button : bar->window()->findChildren<QAbstractButton *>()) {
        if (!button->shortcut().isEmpty() && titleKeys.contains(button->shortcut()))
            buttons << button;
    }
    // Parented to the bar, the filter is deleted with it.
    auto *filter = new ButtonKeys(buttons, bar);
    bar->installEventFilter(filter);
    for (QAbstractButton *button : buttons)
        button->installEventFilter(filter);
}

QAction *AddMenuItem(QMenu *menu, const char *name, const char *caption, std::function<void()> handler)
{
    QAction *action = menu->addAction(QLatin1String(caption));
    action->setObjectName(QLatin1String(name));
    QObject::connect(action, &QAction::triggered, menu, Guarded(std::move(handler)));
    return action;
}
