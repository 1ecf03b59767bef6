#include "core/ui/Ob_SetupFrame.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextEdit>

TSetupFrame::TSetupFrame(QWidget *parent, const QString &name, int tag)
    : TObBaseFrame(parent, name)
    , tag_(tag)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void TSetupFrame::SetValues()
{
    trace(QStringLiteral("SetValues"), TRACE_INVOC);
    valuesLoaded_ = true;
}

void TSetupFrame::GetValues(bool)
{
}

bool TSetupFrame::Activate()
{
    if (parentWidget())
        resize(parentWidget()->size());
    if (!valuesLoaded_) {
        const bool suppressed = SuppressChanges;
        SuppressChanges = true; // filling the controls is no change
        SetValues();
        SuppressChanges = suppressed;
    }
    SetChanged(false);
    return true;
}

void TSetupFrame::SetChanged(bool changed)
{
    const bool was = changed_;
    changed_ = changed;
    if (was != changed)
        emit changedChanged(this, changed);
}

void TSetupFrame::ChangeEvent()
{
    if (valuesLoaded_ && !SuppressChanges)
        SetChanged(true);
}

void TSetupFrame::WatchControls()
{
    for (QLineEdit *edit : findChildren<QLineEdit *>()) {
        if (!qobject_cast<QAbstractSpinBox *>(edit->parentWidget()) && !qobject_cast<QComboBox *>(edit->parentWidget()))
            connect(edit, &QLineEdit::textChanged, this, &TSetupFrame::ChangeEvent);
    }
    for (QAbstractButton *button : findChildren<QAbstractButton *>()) {
        if (button->isCheckable())
            connect(button, &QAbstractButton::toggled, this, &TSetupFrame::ChangeEvent);
    }
    for (QComboBox *combo : findChildren<QComboBox *>()) {
        connect(combo, &QComboBox::currentIndexChanged, this, &TSetupFrame::ChangeEvent);
        connect(combo, &QComboBox::editTextChanged, this, &TSetupFrame::ChangeEvent);
    }
    for (QSpinBox *spin : findChildren<QSpinBox *>())
        connect(spin, &QSpinBox::valueChanged, this, &TSetupFrame::ChangeEvent);
    for (QPlainTextEdit *memo : findChildren<QPlainTextEdit *>())
        connect(memo, &QPlainTextEdit::textChanged, this, &TSetupFrame::ChangeEvent);
    for (QTextEdit *memo : findChildren<QTextEdit *>())
        connect(memo, &QTextEdit::textChanged, this, &TSetupFrame::ChangeEvent);
}
