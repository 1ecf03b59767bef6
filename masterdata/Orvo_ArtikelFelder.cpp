/*
 * Moves an article's stock and price fields between the record and the rule structs.
 * LiesArtikelBestand and LiesArtikelPreise read the fields, and SchreibeArtikelPreise writes the
 * results back once the price rules have run. SlotFeld names a slot field by appending the slot
 * number, and slot 0 stands for the unnumbered fields of the current supplier. Reading covers all
 * slot data, but writing touches only computed values and the current supplier, so callers read,
 * compute and then write, in that order.
 */
#include "masterdata/Orvo_ArtikelFelder.h"

namespace orvo::masterdata {

const QString kLagerTabelle = QStringLiteral("Lager");

namespace {

// The fields of a slot, also of the current supplier (which has no ZuschlagA and Liefaktiv).
const QStringList kSlotFelder{"Lieferant",       "LieferKundennummer", "MengenEinheit", "Einstandspreisohne",
                              "Zuschlag",        "ZuschlagA",          "ZuschlagProzent", "Zuschlag2Prozent",
                              "Einkaufspreisohne", "BestandMenge",     "Liefaktiv",     "Ankunft",
                              "KontraktNr",      "DatumErnte"};

LieferantSlot LiesSlot(const IFelder &a, int slot)
{
    // SlotFeld with slot 0 gives the bare name, so the same reader fills the current supplier
    // through LiesSlot(a, 0).
    auto feld = [slot](const char *name) { return SlotFeld(QString::fromLatin1(name), slot); };
    LieferantSlot s;
    s.lieferant = a.Text(feld("Lieferant"));
    s.lieferKundennummer = a.Text(feld("LieferKundennummer"));
    s.mengenEinheit = a.Text(feld("MengenEinheit"));
    s.einstandspreisOhne = a.Zahl(feld("Einstandspreisohne"));
    s.zuschlag = a.Zahl(feld("Zuschlag"));
    s.zuschlagA = a.Zahl(feld("ZuschlagA"));
    s.zuschlagProzent = a.Zahl(feld("ZuschlagProzent"));
    s.zuschlag2Prozent = a.Zahl(feld("Zuschlag2Prozent"));
    s.einkaufspreisOhne = a.Zahl(feld("Einkaufspreisohne"));
    s.bestandMenge = a.Zahl(feld("BestandMenge"));
    // The slot > 0 test comes first, so slot 0 never asks for a bare "Liefaktiv" field, which the
    // current supplier does not have.
    s.liefaktiv = slot > 0 && a.Flag(feld("Liefaktiv"));
    return s;
}

} // namespace

QString SlotFeld(const QString &name, int slot)
{
    // ("Lieferant", 3) gives "Lieferant3"; a slot of 0 or below gives the name alone.
    return slot > 0 ? name + QString::number(slot) : name;
}

QStringList ArtikelFelderFuerBuchungen()
{
    QStringList felder{"Artikelnummer",        "Bestandsfuehrung",      "Lagerstatistik", "Bestandmenge",
                       "BestandMengeGesamt",   "BestandEinheit",        "ListenpreisMitMwst", "Mwst",
                       "ListenPreisOhneMwst",  "EinkaufspreisMitMwst",  "Warenwert",      "BestellEinheit",
                       "Bestellgewicht",       "LetzteBewegung",        "LetzterZugang",  "Liefertermin",
                       "Status"};
    // The list holds the 17 article fields plus the 14 slot names for slot 0 and for each numbered
    // slot. With 5 slots that makes 17 + 6 × 14 = 101 names.
    for (int slot = 0; slot <= ArtikelPreise::kSlots; ++slot)
        for (const QString &f : kSlotFelder)
            felder.append(SlotFeld(f, slot));
    return felder;
}

int AktiverSlot(const IFelder &a)
{
    // Slots are checked from 1 upward, so when several are flagged the lowest number wins.
    for (int slot = 1; slot <= ArtikelPreise::kSlots; ++slot)
        if (a.Flag(SlotFeld(QStringLiteral("Liefaktiv"), slot)))
            return slot;
    return 0;
}

ArtikelBestand LiesArtikelBestand(const IFelder &a)
{
    ArtikelBestand b;
    b.artikelNummer = a.Text(QStringLiteral("Artikelnummer"));
    b.mengenEinheit = a.Text(QStringLiteral("MengenEinheit"));
    b.lieferant = a.Text(QStringLiteral("Lieferant"));
    b.lieferKundennummer = a.Text(QStringLiteral("LieferKundennummer"));
    b.datumErnte = a.Text(QStringLiteral("DatumErnte"));
    b.bestandsfuehrung = a.Flag(QStringLiteral("Bestandsfuehrung"));
    b.lagerstatistik = a.Flag(QStringLiteral("Lagerstatistik"));
    b.bestandmenge = a.Zahl(QStringLiteral("Bestandmenge"));
    b.bestandMengeGesamt = a.Zahl(QStringLiteral("BestandMengeGesamt"));
    // The arrays are zero-based: slot 1 lands at index 0.
    for (int slot = 1; slot <= ArtikelBestand::kSlots; ++slot) {
        b.slotBestand[slot - 1] = a.Zahl(SlotFeld(QStringLiteral("BestandMenge"), slot));
        b.slotLieferant[slot - 1] = a.Text(SlotFeld(QStringLiteral("Lieferant"), slot));
        b.slotLieferKundennummer[slot - 1] = a.Text(SlotFeld(QStringLiteral("LieferKundennummer"), slot));
    }
    b.aktiverSlot = AktiverSlot(a);
    return b;
}

ArtikelPreise LiesArtikelPreise(const IFelder &a)
{
    ArtikelPreise p;
    for (int slot = 1; slot <= ArtikelPreise::kSlots; ++slot)
        p.lieferanten[slot - 1] = LiesSlot(a, slot);
    p.aktuell = LiesSlot(a, 0);
    p.listenpreisMitMwst = a.Zahl(QStringLiteral("ListenpreisMitMwst"));
    p.mwst = a.Zahl(QStringLiteral("Mwst"));
    p.bestandEinheit = a.Text(QStringLiteral("BestandEinheit"));
    p.listenPreisOhneMwst = a.Zahl(QStringLiteral("ListenPreisOhneMwst"));
    p.einkaufspreisMitMwst = a.Zahl(QStringLiteral("EinkaufspreisMitMwst"));
    p.warenwert = a.Zahl(QStringLiteral("Warenwert"));
    p.bestandMengeGesamt = a.Zahl(QStringLiteral("BestandMengeGesamt"));
    p.bestellEinheit = a.Text(QStringLiteral("BestellEinheit"));
    p.bestellgewicht = a.Zahl(QStringLiteral("Bestellgewicht"));
    return p;
}

void SchreibeArtikelPreise(IFelder &a, const ArtikelPreise &p)
{
    // Of the numbered slots only the computed purchase price is written; their other fields stay
    // as the record holds them.
    for (int slot = 1; slot <= ArtikelPreise::kSlots; ++slot)
        a.Setze(SlotFeld(QStringLiteral("Einkaufspreisohne"), slot), p.lieferanten[slot - 1].einkaufspreisOhne);
    const LieferantSlot &c = p.aktuell;
    // The current supplier gets every field that mirroring a slot can change. ZuschlagA and
    // Liefaktiv are not written because it has neither, and the inputs ListenpreisMitMwst, Mwst
    // and BestandEinheit are left as they are.
    a.Setze(QStringLiteral("Lieferant"), c.lieferant);
    a.Setze(QStringLiteral("LieferKundennummer"), c.lieferKundennummer);
    a.Setze(QStringLiteral("MengenEinheit"), c.mengenEinheit);
    a.Setze(QStringLiteral("Einstandspreisohne"), c.einstandspreisOhne);
    a.Setze(QStringLiteral("Zuschlag"), c.zuschlag);
    a.Setze(QStringLiteral("ZuschlagProzent"), c.zuschlagProzent);
    a.Setze(QStringLiteral("Zuschlag2Prozent"), c.zuschlag2Prozent);
    a.Setze(QStringLiteral("Einkaufspreisohne"), c.einkaufspreisOhne);
    a.Setze(QStringLiteral("BestandMenge"), c.bestandMenge);
    a.Setze(QStringLiteral("ListenPreisOhneMwst"), p.listenPreisOhneMwst);
    a.Setze(QStringLiteral("EinkaufspreisMitMwst"), p.einkaufspreisMitMwst);
    a.Setze(QStringLiteral("Warenwert"), p.warenwert);
    a.Setze(QStringLiteral("BestandMengeGesamt"), p.bestandMengeGesamt);
    a.Setze(QStringLiteral("BestellEinheit"), p.bestellEinheit);
    a.Setze(QStringLiteral("Bestellgewicht"), p.bestellgewicht);
}

} // namespace orvo::masterdata
