#pragma once
// Sorting a query's rows by a click on a column title: the statement gets a new ORDER BY, built
// from the clicked column, the columns clicked before with Ctrl held and the table's default
// order ([SQLUPDATE] SortOrder). A second click on an ordered statement turns the direction.

#include <QString>
#include <QStringList>

struct TSortClick
{
    QString statement;   // the shown statement
    QString field;       // the clicked column's field
    bool ctrl = false;   // Ctrl held: the column is appended to the sort
    QString baseOrder;   // [SQLUPDATE] SortOrder
    // The text columns: only they are compared without regard to case (IGNORE CASE).
    QStringList textFields;
};

struct TSortResult
{
    QString statement;       // head + " ORDER BY " + order
    QString accumulatedSort; // the columns clicked so far
    bool descending = false;
};

// accumulatedSort: the columns clicked before (kept while Ctrl is held, cleared otherwise).
TSortResult BuildSortStatement(const TSortClick &click, const QString &accumulatedSort);

// The key field of a table's rows: "DatasetID" when the table has it, else the name left of the
// first '=' of [SQLUPDATE] FIND without quotes and blanks.
QString GridKeyFieldName(bool hasDatasetId, const QString &findCondition);
