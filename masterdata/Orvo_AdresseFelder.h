#pragma once
// The address rules (Orvo_Adresse) applied to the fields of a record: the address window's
// current record, an imported row or a record another station's command changes. The window
// calls these at its hooks and holds no rule of its own.

#include "masterdata/Orvo_Adresse.h"

#include <functional>

namespace orvo::masterdata {

class IFelder;

// The next address number: the master-data counter "KundenNr", advanced by one. Empty without
// the master-data service.
QString NaechsteKundennummer();
// The fixed text of a key (its Bezeichnung); empty without the master-data service.
QString Festtext(const QString &schluessel);

using TNummernQuelle = std::function<QString()>;
using TTextQuelle = std::function<QString(const QString &schluessel)>;

Adresse LiesAdresse(const IFelder &felder);
// Writes back only what differs.
void SchreibeAdresse(IFelder &felder, const Adresse &adresse);

// Every update of the record (any mode); import adds the import normalisation.
void AdresseAktualisieren(IFelder &felder, bool import, const TNummernQuelle &naechsteNummer = NaechsteKundennummer);
// A new record: the postal code from the place, then the rules of the start of editing.
void AdresseEinfuegen(IFelder &felder);
// Editing begins: the name block and match code.
void AdresseBearbeiten(IFelder &felder);
// Before the record is stored: name block, ledger account.
void AdresseSpeichern(IFelder &felder);
// The user leaves a field: a field of setname2 composes the name block anew, LandesCode fills
// Land with the country's fixed text ("Land-" + code; empty when there is none). True when a
// rule changed the record.
bool AdresseFeldVerlassen(IFelder &felder, const QString &feld, const QString &setname2,
                          const TTextQuelle &festtext = Festtext);
// The setting's default.
inline const char *kSetname2Standard = "Titel,Anrede,Vorname,Name";

// A contact person imported: its address number padded to 5 characters.
void AnsprechpartnerImportieren(IFelder &felder);
// A new special price row takes the Name of its master record (address or article).
void SonderpreisVomStamm(IFelder &zeile, const IFelder &stamm);

} // namespace orvo::masterdata
