#pragma once
// The search of the record frames as plain rules: a search text ("Name=Mei AND Datum>$DATE -30
// SORT=Name") read into criteria, and criteria turned into the WHERE and ORDER BY parts of a
// statement. Values never become SQL as typed: texts are upper-cased and quote-doubled, numbers,
// dates, times and Booleans are read first and written by the program; sort names must be fields.

#include "platform/dataset/DbTypes.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

// A field as the search sees it.
struct TSearchField
{
    QString name;
    orvo::db::FieldKind kind = orvo::db::FieldKind::Text;
    int size = 0;
};

enum class TSearchOp { Equal, From, To, Not };

// One criterion: field, operator and value as typed (several values separated by ';').
struct TSearchCriterion
{
    QString field;
    TSearchOp op = TSearchOp::Equal;
    QString value;
};

struct TSearchText
{
    QList<TSearchCriterion> criteria;
    QStringList sort; // SORT= names as written
};

// What the value macros are replaced by.
struct TSearchContext
{
    QDate today = QDate::currentDate();
    QTime now = QTime::currentTime();
    QString userId;
    int station = 0;
};

// Words separated by blanks, "~" for ';'. A criterion is field + operator + value and ends at
// AND, OR, END or SORT (any case); the last operator character decides; NOT (…) or !(…) around
// a criterion makes it a "not". '*' and enclosing single quotes leave the value.
TSearchText ParseSearchText(const QString &text);

// The text a search control shows for a criterion ("Meier", ">M", "<M", "!x").
QString CriterionControlText(TSearchOp op, const QString &value);
// A search control's text read back: a leading '=', '>', '<' or '!' is the operator.
TSearchCriterion CriterionFromControlText(const QString &field, const QString &text);

// $DATE [±days], $MONTHDAY1, $MONTHDAY31, $YEARDAY1, $TIME, $USERID, $STATIONID.
QString ExpandSearchMacros(const QString &value, const TSearchContext &context);

// The condition of one criterion, "" when it has no value. A value that is no number, date,
// time or Boolean of its field fills error with "field;value" and gives "".
QString SearchCondition(const TSearchField &field, const TSearchCriterion &criterion, bool fullText,
                        const TSearchContext &context, QString &error);

// The criteria joined by AND (those on unknown fields go into error as well).
QString SearchWhere(const QList<TSearchField> &fields, const QList<TSearchCriterion> &criteria, bool fullText,
                    const TSearchContext &context, QStringList &errors);

// The quoted sort fields, "" when empty; a name that is no field goes into errors.
QString SearchOrderBy(const QList<TSearchField> &fields, const QStringList &sort, QStringList &errors);
