#pragma once
// The rules that keep an address's name block, match code and numbers consistent, whichever
// way the record is changed (window, import, web shop).

#include <QString>
#include <functional>

namespace orvo::masterdata {

// The fields of an address (table Adressen) these rules read and write.
struct Adresse
{
    QString kundenNummer, matchcode, anrede, titel, vorname, name, namezusatz, name2;
    QString plz, ort, rechAn, buchhaltKonto, sprache, zahlungsart;
};

// Anrede, line break, Titel, Vorname and Name; the trimmed parts that are set.
QString Namensblock(const Adresse &adresse);
// The upper-cased name without ",", blank, "-", "/", ":" and ".".
QString Matchcode(const QString &name);

// Only for a record with a name: an empty Name2 gets the block (and Namezusatz on its own line),
// an empty match code the name's.
void SetzeNamensblock(Adresse &adresse);

// Leaving one of these fields clears Name2, so the block is composed anew.
bool LeertName2(const QString &feld, const QString &setname2);

// The postal code typed in front of the place: the first word of Ort when it holds a digit.
QString PlzAusOrt(const QString &ort);

// Every update of the record: name block, postal code from the place, invoice recipient, and an
// empty number takes the next value of the address counter.
void AktualisiereAdresse(Adresse &adresse, const std::function<QString()> &naechsteKundennummer);
// Before the record is stored: name block, and the ledger account defaults to the number.
void VorDemSpeichern(Adresse &adresse);
// Imported records also: language "D" by default and upper-cased; payment kind "SA" for
// monthly payers ("MO…"), otherwise "RE".
void ImportNormalisieren(Adresse &adresse);

// Contact persons imported with a short number get it padded with "0" to 5 characters.
QString ImportKundennummerAnsprechpartner(const QString &nummer);

} // namespace orvo::masterdata
