#pragma once
// Password fields show their text in clear while Ctrl+Alt+Shift is held or Alt+F12 is pressed.

#include <QObject>

class QLineEdit;

class TPasswordReveal : public QObject
{
    Q_OBJECT
public:
    explicit TPasswordReveal(QLineEdit *edit);
    static void Install(QLineEdit *edit) { new TPasswordReveal(edit); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setRevealed(bool on);
    QLineEdit *edit_;
};
