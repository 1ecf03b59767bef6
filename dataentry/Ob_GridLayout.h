#pragma once
// Column layouts of the grid frame: a ','-list of columns, each a field name optionally followed
// by ':' and a width in pixels; empty means every field of the data set in its order. Layouts are
// kept per table in its variable file, section table name + "_REVIEW": LINENAMES (the layout
// names), DEFAULTLINE (the current one) and one key per layout.

#include <QList>
#include <QString>

struct TGridLayoutColumn
{
    QString field;
    int width = -1; // not given
};

QList<TGridLayoutColumn> ParseGridLayout(const QString &text);
QString GridLayoutText(const QList<TGridLayoutColumn> &columns, bool withWidths);

// The older form of DEFAULTLINE held the layout's number: "2" becomes "LINEFORM2", and a
// LINENAMES still reading "Default" gets that name as its first item. True when it changed.
bool MigrateDefaultLine(QString &defaultLine, QString &lineNames);
