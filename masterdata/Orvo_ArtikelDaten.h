#pragma once
// Article data derived by rule: dates, EAN codes, the automatic article number and stock codes.

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace orvo::masterdata {

// Best-before text from the order date and the shelf life in months: "unbegrenzt" without a
// shelf life; nullopt (unchanged) without a valid order date.
std::optional<QString> Verfalldatum(const QDate &bestelldatum, int haltbarkeitMonate);

// The expected delivery: order date + delivery days; cleared (invalid) without a valid order
// date; unchanged without delivery days.
QDate Liefertermin(const QDate &bestelldatum, int lieferzeitTage, const QDate &bisher);

// The EAN-13 check digit over 12 digits (weights 1 and 3 from the left); -1 for anything else.
int EanPruefziffer(const QString &zwoelfZiffern);
// The first 12 characters followed by their check digit; shorter codes stay as they are.
QString EanMitPruefziffer(const QString &code);
// The scan input is taken only with exactly 13 characters.
bool EanScanGueltig(const QString &eingabe);

// "%3d.%03d.%02d" of (random below 999, ms mod 1000, ms div 1000), blanks as "0", where ms is
// (random below 66400 + 20000) × the time of day as a fraction of a day. zufall(n) gives a
// number below n.
QString AutoArtikelNummer(double tagesBruchteil, const std::function<int(int)> &zufall);

// A stock code picked from "code - text": the part in front of the first blank or minus.
QString LagerStatusCode(const QString &text);

// The preparation methods in order of preference: three places joined by "~" (empty places
// kept, "Chai~~"); "|" is read as a separator too.
QStringList ZubereitungLesen(const QString &text);
QString ZubereitungText(const QStringList &namen);

// The stock unit when none is set: "kg" for a pack in grams, else the pack size as written.
QString BestandEinheitVorgabe(const QString &mengenEinheit);

} // namespace orvo::masterdata
