#pragma once
// Column lists of list grids: "Datum:70:<:NXDate,Uhrzeit:80,Meldung:1500"
// (caption:width:alignment:type; '<' left, '|' centre, '>' right).

#include <QList>
#include <QString>

struct TGridColumn
{
    QString caption;
    int width = 80;
    Qt::Alignment alignment = Qt::AlignLeft;
    QString type; // "NXText" when not given
};

QList<TGridColumn> ParseColumnLayout(const QString &layout);
