#pragma once
// The rules of an article's five supplier slots and the current supplier that mirrors the
// active one, the record rules run after a change, and the texts of the purchasing actions
// (order, contract call-off, contract, call-off from the outside store).

#include "masterdata/Orvo_Felder.h"
#include "masterdata/Orvo_LagerEinstellungen.h"

#include <QStringList>
#include <functional>

namespace orvo::masterdata {

// Every field of a slot (with the slot number) that also exists as a current-supplier field.
QStringList LieferantSlotFelder(bool beiLieferantBuchen);

// The slot number of a numbered slot field or Liefaktiv field ("Zuschlag2Prozent3" -> 3), 0 for
// any other field.
int SlotNummerDesFeldes(const QString &feld, bool beiLieferantBuchen);
bool IstAktuellesLieferantFeld(const QString &feld, bool beiLieferantBuchen);

// Makes slot (1 to 5) the active one, when it has a supplier number; no slot stays active
// otherwise. Then every active slot is mirrored into the current supplier and the order data
// follow its pack size; vomBenutzer (a field was left) also resets the order count to 1.
void AktiviereSlot(IFelder &artikel, int slot, const LagerEinstellungen &e, bool vomBenutzer);
// Mirrors the active slot without changing which one is active (see AktiviereSlot).
void SpiegleAktivenSlot(IFelder &artikel, const LagerEinstellungen &e, bool vomBenutzer);

// The supplier rule for a field that was left: a current-supplier field goes into the active
// slot (prices recomputed), a slot field mirrors its slot (a Liefaktiv field activates it).
void LieferantFeldVerlassen(IFelder &artikel, const QString &feld, const LagerEinstellungen &e, bool vomBenutzer);

// The fields cleared by emptying a slot.
QStringList SlotLeerenFelder(int slot, bool beiLieferantBuchen);

enum class ArtikelAenderung { Normal, Import, Bulk };
// The record rule after a change: prices (not on an import), the stock unit, best-before date,
// blend flag and a missing automatic article number (neueAutoNr; none when the setting is off).
// letztesFeld is the field just changed: a current-supplier field goes into the active slot
// first. A bulk update replaces "AUTO", mirrors the slot of letztesFeld and computes without slots.
void ArtikelNachAenderung(IFelder &artikel, ArtikelAenderung art, const QString &letztesFeld, const LagerEinstellungen &e,
                          const std::function<QString()> &neueAutoNr);

// Leaving a field (the rules that need no other table): prices and shop price, the stock code,
// the order proposal's status, the delivery date and the supplier rule.
void ArtikelFeldVerlassen(IFelder &artikel, const QString &feld, const LagerEinstellungen &e);

// ---- purchasing ----

enum class EinkaufsAktion { Bestellen = 201, KontraktAbruf = 202, Kontrakt = 203, LagerAbruf = 204 };

// One line per slot that may serve the action: "* " for the active slot, the supplier number,
// " / [slot] / ", the name (30 characters), harvest, pack and contract.
QStringList LieferantenAuswahl(const IFelder &artikel, EinkaufsAktion aktion);
// The slot between "[" and "]" of a chosen line (0 when none).
int SlotDerAuswahl(const QString &zeile);
// The index of the active slot's line, 0 when none is active.
int AuswahlDesAktivenSlots(const QStringList &zeilen);

// The line sent to the supplier order list (order, contract call-off, contract).
QString BestellZeile(const IFelder &artikel, int anzahl, int slot);
// The line sent to the call-off list.
QString AbrufZeile(const IFelder &artikel, int anzahl, int slot);
// The confirmation question of an action with the article's current supplier.
QString EinkaufsFrage(const IFelder &artikel, EinkaufsAktion aktion, int anzahl);

// Whether the unit of the outside-store pack is the stock unit (call-off), and the two words.
bool LagerPackPasst(const QString &lagerPack, const QString &bestandEinheit, QString *packWort = nullptr,
                    QString *bestandWort = nullptr);

} // namespace orvo::masterdata
