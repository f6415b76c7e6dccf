/*
 * The shared base of the front end's windows: a named top-level dialog with title, system menu and
 * close button, and no size grip. Its helpers set a fixed or free client size, a window colour,
 * stay-on-top and a menu bar over one client widget. showEvent centres the window on its first
 * showing unless KeepOwnPlace came first. keyPressEvent keeps a bare Escape from the dialog.
 */
#include "forms.h"

#include "platform/menus.h"

#include <QKeyEvent>
#include <QMenuBar>
#include <QVBoxLayout>

TForm::TForm(const QString &name, QWidget *parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(name);
    setSizeGripEnabled(false);
}

void TForm::SetClientSize(int width, int height, bool fixed)
{
    if (fixed)
        setFixedSize(width, height);
    else
        resize(width, height);
}

void TForm::SetFaceColor(TColor color)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ToQColor(color));
    setPalette(palette);
    setAutoFillBackground(true);
}

void TForm::SetStayOnTop()
{
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

void TForm::ShowCentred()
{
    show();
    raise();
}

QMenuBar *TForm::AddMenuBar(QWidget *client)
{
    auto *menuBar = new QMenuBar(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(menuBar);
    layout->addWidget(client);
    F10OpensMenus(menuBar);
    return menuBar;
}

void TForm::showEvent(QShowEvent *event)
{
    // Centring happens once, so a window the user moved and then hid comes back where it was.
    if (!m_placed) {
        CentreOnScreen(this);
        m_placed = true;
    }
    QDialog::showEvent(event);
}

void TForm::keyPressEvent(QKeyEvent *event)
{
    // Only a bare Escape is held back; with any modifier it reaches the dialog's own handling.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}
