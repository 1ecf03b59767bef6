#pragma once
// The movement filter of the article window: which journal rows an entry of the filter box
// shows (receipts "/Z…", outflows and corrections "/A…", movements of orders: neither).

#include <QString>
#include <QStringList>

class tOb_MemIniFile;

namespace orvo::masterdata {

// The entries of the filter box ([Lager] StatistikBox).
QStringList BewegungsFilterEintraege(tOb_MemIniFile &ini);

// The statement of entry n ([Lager] Statistik + n; 1 to 4 have defaults), empty for none.
QString BewegungsFilterBasis(tOb_MemIniFile &ini, int eintrag);

struct BewegungsFilter
{
    QString journal, intern; // empty: the plain rows of the article
};
// The statements for both journals: unless alleArtikel, limited to the article; sorted by
// article and newest first.
BewegungsFilter BewegungsFilterFuer(const QString &basis, const QString &artikelNummer, bool alleArtikel);

} // namespace orvo::masterdata
