#pragma once
// The order of the master-data window's tabs ([StammDaten] PageOrder).

#include <QStringList>

namespace orvo::masterdata {

struct TabReihenfolge
{
    QString pageOrder;      // to write back: the stored list with the missing tabs appended
    QStringList reihenfolge; // the captions of the existing tabs in that order
};

// pageOrder: the comma list as stored; tabs: the captions of the tabs there are. Every tab not
// yet in the list is appended as caption + ",". Captions are compared without regard to case.
TabReihenfolge BestimmeTabReihenfolge(const QString &pageOrder, const QStringList &tabs);

} // namespace orvo::masterdata
