#pragma once
// The calendar a date field opens with F3: the chosen day goes into the field as if typed.

#include <QDate>
#include <QDialog>

class QCalendarWidget;

class TDatePickerForm : public QDialog
{
    Q_OBJECT
public:
    TDatePickerForm(const QString &caption, const QDate &date, QWidget *parent = nullptr);
    QCalendarWidget *Calendar = nullptr;
    QDate SelectedDate() const;
};

// Shows the calendar through the user-interface service; true with the chosen day on OK.
bool PickDate(QWidget *owner, const QString &caption, QDate &date);
