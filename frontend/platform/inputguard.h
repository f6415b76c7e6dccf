#pragma once
// What text typed, pasted, dropped or committed by an input method into a
// control that holds a file's text becomes. The text is brought to its
// composed form (NFC) first. A one-line box drops one line end (LF or CR LF)
// at the end of a paste or drop and refuses any other line break. Then
// every character must be one the files' code page holds; the mark that
// shows a lone CR (CodePage::LoneCrMark) is not, so only a CR read from a
// file ever shows as it. Refused text is not entered, the control stays as
// it was, and a warning box says why. Text the program sets is not checked.
#include <QString>

#include <functional>
#include <optional>

class QComboBox;
class QInputMethodEvent;
class QKeyEvent;
class QLineEdit;

namespace InputGuard {

enum class Way { Typed, Pasted, Committed };   // Pasted: by paste or by drop

// The text as it goes in, or nothing after the warning box.
std::optional<QString> Admit(const QString &text, bool oneLine, Way way);

// The hooks of a control's ways in. Each returns whether it took the input:
// refused it, or entered it composed through `enter` or `deliver`; input it
// did not take goes on to the control as it is.
bool TakeText(const QString &text, bool oneLine, Way way, const std::function<void(const QString &)> &enter);
bool TakeKey(QKeyEvent *event, bool oneLine, const std::function<void(const QString &)> &enter);
// A refused commit delivers an empty event in its place, which clears the
// pre-edit text, and resets the input method.
bool TakeCommit(QInputMethodEvent *event, bool oneLine, const std::function<void(QInputMethodEvent *)> &deliver);

} // namespace InputGuard

// Guards a one-line box whose text goes into a line of a file: its keys,
// its paste (keys, context menu, middle button), drops and input methods.
void GuardFileText(QLineEdit *edit);
void GuardFileText(QComboBox *combo);
