/*
 * Pure functions that parse the ';'-separated stock commands into structs and compute each
 * booking's result from an ArtikelBestand snapshot and the ledger settings. They do not touch the
 * database: TOrvo_Lagerbuch reads the row, calls these functions, and writes the returned fields
 * and movement itself. BucheAusgang handles goods going out, NurBewegung records only a movement,
 * and BucheZugang handles receipts and call-offs. Quantities go through BuchungsEinheit and
 * Lagerfaktor before they reach the stock.
 */
#include "masterdata/Orvo_Lagerbuchung.h"

#include "core/Ob_Strings.h"
#include "masterdata/Orvo_ArtikelPreise.h"

namespace orvo::masterdata {

namespace {

// Bound for a computed outgoing stock, which is clamped to ±kGrenze.
constexpr double kGrenze = 2147483647;

QString Feld(int n, const QString &params)
{
    return ItemAt(n, params, QStringLiteral(";")).trimmed();
}

double Zahl(int n, const QString &params)
{
    // A field that does not parse as a number reads as 0.
    return TextToFloat(Feld(n, params), 0);
}

// Fills the fields every movement shares; the callers set betrag and anzahl with their own signs.
Bewegung NeueBewegung(const ArtikelBestand &a, const QString &referenz, const QString &datumErnte,
                      const QString &lieferant, bool bestandsfuehrung, double gesamt, const QString &einheit,
                      const QString &bemerkung, const QString &bearbeiter)
{
    Bewegung b;
    b.artikelNummer = a.artikelNummer;
    b.referenz = referenz;
    b.datumErnte = datumErnte;
    b.lieferant = lieferant;
    b.bestandsfuehrung = bestandsfuehrung;
    b.bestandMengeGesamt = gesamt;
    b.einheit = einheit;
    b.bemerkung = bemerkung;
    b.bearbeiter = bearbeiter;
    return b;
}

} // namespace

QString BuchungsEinheit(const QString &einheit)
{
    const QString e = einheit.trimmed();
    // For example " GR. " gives "kg", while "Stk" stays "Stk".
    return InList(e, QStringLiteral("G,GR,GR.,GRAMM"), QStringLiteral(",")) ? QStringLiteral("kg") : e;
}

double Lagerfaktor(const QString &buchungsEinheit, const QString &mengenEinheit)
{
    const bool gramm = InList(PackungsEinheit(mengenEinheit), QStringLiteral("GR,G,GRAMM"), QStringLiteral(","));
    // For example, an empty booking unit on an article packed in grams makes an amount of 2 count
    // as 2000 in stock.
    return buchungsEinheit.trimmed().isEmpty() && gramm ? 1000 : 1;
}

AuftragsBuchung LeseAuftragsBuchung(const QString &p)
{
    AuftragsBuchung b;
    b.artikelNummer = Feld(1, p);
    b.auftragNummer = Feld(2, p);
    b.benutzer = Feld(3, p);
    b.anzahl = Zahl(4, p);
    b.betrag = Zahl(5, p);
    b.rueckstand = Zahl(6, p);
    b.einheit = Feld(7, p);
    b.bemerkung = Feld(8, p);
    b.datumErnte = Feld(9, p);
    return b;
}

AusgangsErgebnis BucheAusgang(const ArtikelBestand &a, const AuftragsBuchung &b, const LagerEinstellungen &e,
                              const QString &bearbeiter)
{
    AusgangsErgebnis r;
    const QString einheit = BuchungsEinheit(b.einheit);
    // Weighed goods are counted by their amount.
    const double anzahl = EinheitenListe(e.stueckgut).Enthaelt(einheit) ? b.anzahl : b.betrag;
    double gesamt = a.bestandMengeGesamt;
    if (!e.keineBestandsfuehrung && a.bestandsfuehrung) {
        r.bestandGeaendert = true;
        // The amount wins; for example, amount 0 and count 3 of a piece good gives a quantity of
        // 3.
        r.menge = b.betrag != 0 ? b.betrag : anzahl;
        r.alterBestand = a.bestandmenge;
        // For example, stock 10, quantity 2.5 and factor 1 give a new stock of 7.5.
        r.neuerBestand = qBound(-kGrenze, a.bestandmenge - Lagerfaktor(einheit, a.mengenEinheit) * r.menge, kGrenze);
        r.bestandEinheit = einheit;
        if (e.beiLieferantBuchen && a.aktiverSlot >= 1 && a.aktiverSlot <= ArtikelBestand::kSlots) {
            r.slot = a.aktiverSlot;
            // The total moves by the slot's change; for example, total 30, slot stock 10 and new
            // stock 7.5 give 27.5.
            gesamt += r.neuerBestand - a.slotBestand[r.slot - 1];
        }
        r.logZeile = QString::asprintf("Lagerbuchung: %s  Bestand-Alt=%7.3f   Menge=%7.3f   Bestand-Neu=%7.3f %s   "
                                       "LieferKundenNr=%s",
                                       qUtf8Printable(a.artikelNummer), r.alterBestand, r.menge, r.neuerBestand,
                                       qUtf8Printable(einheit), qUtf8Printable(a.lieferKundennummer));
    }
    // The movement is recorded even when stock is not kept; outgoing goods are entered with
    // negative signs.
    if (a.lagerstatistik) {
        Bewegung m = NeueBewegung(a, b.auftragNummer, a.datumErnte, a.lieferant, a.bestandsfuehrung, gesamt, einheit,
                                  b.bemerkung, bearbeiter);
        m.betrag = -b.betrag;
        m.anzahl = -anzahl;
        r.bewegung = m;
    }
    return r;
}

std::optional<Bewegung> NurBewegung(const ArtikelBestand &a, const AuftragsBuchung &b, const QString &bearbeiter)
{
    if (!a.lagerstatistik)
        return std::nullopt;
    // The harvest date comes from the command rather than the article, and stock keeping is always
    // marked false.
    Bewegung m = NeueBewegung(a, b.auftragNummer, b.datumErnte, a.lieferant, false, a.bestandMengeGesamt,
                              BuchungsEinheit(b.einheit), b.bemerkung, bearbeiter);
    m.betrag = -b.betrag;
    m.anzahl = -b.anzahl;
    return m;
}

Zugang LeseZugang(const QString &p)
{
    Zugang z;
    z.artikelNummer = Feld(1, p);
    // Count and slot are truncated to int; for example "2.9" reads as 2.
    z.anzahl = int(Zahl(2, p));
    z.preis = Zahl(3, p);
    z.gewicht = Zahl(4, p);
    z.einheit = Feld(5, p);
    z.slot = int(Zahl(6, p));
    z.bemerkung = Feld(7, p);
    z.lieferscheinNr = Feld(8, p);
    z.lieferscheinDatum = Feld(9, p);
    z.eigeneBestellNr = Feld(10, p);
    return z;
}

ZugangsErgebnis BucheZugang(const ArtikelBestand &a, const Zugang &z, const QString &lieferantNr,
                            const LagerEinstellungen &e, const QString &bearbeiter, const QDate &heute)
{
    ZugangsErgebnis r;
    const bool slotGegeben = z.slot >= 1 && z.slot <= ArtikelBestand::kSlots;
    r.lieferantNr = lieferantNr.isEmpty() ? a.lieferKundennummer : lieferantNr;

    // The supplier's name: of the given slot, else of the slot of the receipt's supplier.
    QString lieferantName = a.lieferant;
    // A given slot names the supplier only when that slot has a supplier number; otherwise the
    // slot whose number matches the receipt's supplier is used, and failing that the article's
    // supplier.
    if (slotGegeben && !a.slotLieferKundennummer[z.slot - 1].isEmpty()) {
        lieferantName = a.slotLieferant[z.slot - 1];
    } else {
        for (int i = 0; i < ArtikelBestand::kSlots; ++i)
            if (!r.lieferantNr.isEmpty() && a.slotLieferKundennummer[i] == r.lieferantNr) {
                lieferantName = a.slotLieferant[i];
                break;
            }
    }

    const QString einheit = BuchungsEinheit(z.einheit);
    double gesamt = a.bestandMengeGesamt;
    if (a.bestandsfuehrung) {
        r.bestandGeaendert = true;
        // With a weight, the quantity is count times weight; for example, 4 × 2.5 gives 10.
        r.menge = z.gewicht != 0 ? z.anzahl * z.gewicht : z.anzahl;
        r.buchungsSlot = slotGegeben ? z.slot : (a.aktiverSlot >= 1 ? a.aktiverSlot : 1);
        // The reported supplier number becomes that of the booking slot, replacing the one taken
        // from the list's answer.
        r.lieferantNr = a.slotLieferKundennummer[r.buchungsSlot - 1];
        r.zielFeld = slotGegeben ? QStringLiteral("BestandMenge") + QString::number(z.slot) : QStringLiteral("BestandMenge");
        r.alterBestand = slotGegeben ? a.slotBestand[z.slot - 1] : a.bestandmenge;
        // A negative old stock counts as empty: receiving 10 into -4 gives 10.
        r.neuerBestand = Lagerfaktor(einheit, a.mengenEinheit) * r.menge + qMax(r.alterBestand, 0.0);
        r.bestandEinheit = einheit;
        // Only a receipt into the article's own stock with per-supplier booking also sets the
        // booking slot.
        if (!slotGegeben && e.beiLieferantBuchen)
            r.auchSlot = r.buchungsSlot;
        const int slot = slotGegeben ? z.slot : r.auchSlot;
        if (slot > 0)
            gesamt += r.neuerBestand - a.slotBestand[slot - 1];
        r.logZeile = QString::asprintf("Lagerzugang:%s   Bestandalt=%7.3f   Menge=%7.3f   Bestandneu=%7.3f   %s   "
                                       "LieferantNr=%s   Li_Index=%d",
                                       qUtf8Printable(a.artikelNummer), r.alterBestand, r.menge, r.neuerBestand,
                                       qUtf8Printable(einheit), qUtf8Printable(r.lieferantNr), z.slot);
    }
    if (a.lagerstatistik) {
        // The reference is the own order number, or today's date when there is none, followed by
        // "/Zugang" for a receipt or "/Abgang" for a call-off. For example, order "B7" gives
        // "B7/Zugang".
        const QString basis = z.eigeneBestellNr.isEmpty() ? heute.toString(QStringLiteral("yyyyMMdd")) : z.eigeneBestellNr;
        const QString suffix = z.anzahl >= 0 ? QStringLiteral("/Zugang") : QStringLiteral("/Abgang");
        Bewegung m = NeueBewegung(a, basis + suffix, a.datumErnte, lieferantName, a.bestandsfuehrung, gesamt, einheit,
                                  z.bemerkung, bearbeiter);
        // Without a weight the movement's amount is 0.
        m.betrag = z.gewicht * z.anzahl;
        m.anzahl = z.anzahl;
        r.bewegung = m;
    }
    return r;
}

} // namespace orvo::masterdata
