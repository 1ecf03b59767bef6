#include "core/ui/Ob_PasswordReveal.h"

#include <QKeyEvent>
#include <QLineEdit>

// Parented to the edit, so the filter is destroyed together with it. It starts the field in
// password mode.
TPasswordReveal::TPasswordReveal(QLineEdit *edit)
    : QObject(edit)
    , edit_(edit)
{
    edit_->setEchoMode(QLineEdit::Password);
    edit_->installEventFilter(this);
}

void TPasswordReveal::setRevealed(bool on)
{
    edit_->setEchoMode(on ? QLineEdit::Normal : QLineEdit::Password);
}

bool TPasswordReveal::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != edit_)
        return false;
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const Qt::KeyboardModifiers all = Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier;
        // Masking with all three and comparing to all three requires Ctrl, Alt and Shift together;
        // any two alone are not enough.
        const bool chord = (key->modifiers() & all) == all;
        const bool altF12 = key->key() == Qt::Key_F12 && (key->modifiers() & Qt::AltModifier);
        // Any other key press hides the text again.
        if (event->type() == QEvent::KeyPress)
            setRevealed(chord || altF12);
        else
            setRevealed(false); // releasing a key hides the text again
        // Alt+F12 is swallowed so the field never receives it; all other keys pass through.
        if (altF12)
            return true;
    } else if (event->type() == QEvent::FocusOut) {
        // Losing focus always hides the text.
        setRevealed(false);
    }
    return false;
}
