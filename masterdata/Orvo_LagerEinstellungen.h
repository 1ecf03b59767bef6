#pragma once
// The settings the article, stock and address rules read, with their defaults. Reading writes
// a missing key back with its default.

#include "core/Orvo_Einheiten.h"

#include <QString>

class tOb_MemIniFile;

namespace orvo::masterdata {

// The fields whose change recomputes an article's prices; written at every start.
extern const QString kBerechnePreise;

struct LagerEinstellungen
{
    QString stueckgut = kStueckgutVorgabe;
    bool keineBestandsfuehrung = true; // order bookings leave the stock quantity alone
    bool beiLieferantBuchen = true;    // stock is also kept per supplier slot
    bool statistikIntern = false;      // outside-store movements go to the internal journal
    QString abrufInternBei = QStringLiteral("LagerAbruf,Zelmar");
    bool zugangStayOnTop = true;
    bool berechneShopPreis = true;
    bool berechneVerfallsDatum = true;
    bool autoArtikelNr = true;
    QString setname2 = QStringLiteral("Titel,Anrede,Vorname,Name"); // [Adressen] Setname2
};

LagerEinstellungen LeseLagerEinstellungen(tOb_MemIniFile &ini);

} // namespace orvo::masterdata
