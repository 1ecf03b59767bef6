/*
 * Builds a modal calendar dialog with the Swiss German locale and weeks starting on Monday, opened
 * at the given date. PickDate creates it on the stack, runs it through ExecDialog and copies the
 * selected day back to the caller.
 */
#include "dataentry/Ob_DatePickerForm.h"

#include "core/ui/Ob_ModalDialog.h"

#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

TDatePickerForm::TDatePickerForm(const QString &caption, const QDate &date, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DatePickerForm"));
    setWindowTitle(caption);
    Calendar = new QCalendarWidget(this);
    Calendar->setObjectName(QStringLiteral("Calendar"));
    Calendar->setLocale(QLocale(QLocale::German, QLocale::Switzerland));
    Calendar->setFirstDayOfWeek(Qt::Monday);
    Calendar->setGridVisible(true);
    Calendar->setSelectedDate(date);
    // The buttons' texts are set by hand, so they stay the same whatever the Qt translation in
    // use.
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A double click or Enter on a day takes it at once.
    connect(Calendar, &QCalendarWidget::activated, this, &QDialog::accept);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Calendar);
    layout->addWidget(buttons);
}

QDate TDatePickerForm::SelectedDate() const
{
    return Calendar->selectedDate();
}

bool PickDate(QWidget *owner, const QString &caption, QDate &date)
{
    TDatePickerForm form(caption, date, owner);
    if (!ExecDialog(form))
        return false;
    // The date changes only on acceptance; on cancel the caller's date stays as it was.
    date = form.SelectedDate();
    return true;
}
