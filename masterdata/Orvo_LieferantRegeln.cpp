/*
 * Keeps an article's five numbered supplier slots and its unnumbered current-supplier fields in
 * step, runs the record rules after a change or when a field is left, and builds the texts for the
 * purchasing actions. Leaving a current-supplier field copies it back into the active slot and
 * recomputes prices. Leaving a slot field mirrors the active slot, or changes which slot is active
 * when the field is a Liefaktiv field. Mirroring also refreshes the order unit and weight from the
 * pack text. The purchasing texts read the current-supplier fields, so the chosen slot has to be
 * mirrored before a line or question is built.
 */
#include "masterdata/Orvo_LieferantRegeln.h"

#include "core/Ob_Strings.h"
#include "masterdata/Orvo_ArtikelDaten.h"
#include "masterdata/Orvo_ArtikelFelder.h"
#include "masterdata/Orvo_ArtikelPreise.h"
#include "masterdata/Orvo_ArtikelRegeln.h"

namespace orvo::masterdata {

namespace {

// The 18 names that exist both unnumbered, for the current supplier, and with a slot digit 1 to 5
// appended, for each slot.
const QStringList kSlotFelder{"Lieferant",        "LieferKundennummer", "MengenEinheit",   "LagerPack",    "DatumErnte",
                              "LIArtikelNummer",  "EinstandspreisOhne", "Waehrung",        "Zuschlag",     "ZuschlagProzent",
                              "Zuschlag2Prozent", "EinkaufspreisOhne",  "Ankunft",         "Preiseinheit", "LiefInfo",
                              "Lieferzeit",       "KontraktNr",         "Bio"};

// Compares case-insensitively through SameText, so "lieferant" counts as "Lieferant".
bool InFelder(const QString &name, const QStringList &felder)
{
    for (const QString &f : felder)
        if (SameText(f, name))
            return true;
    return false;
}

// An empty text field is sent as one blank.
QString Feld(const QString &text)
{
    return text.isEmpty() ? QStringLiteral(" ") : text;
}

// Reads the price fields into an ArtikelPreise, computes them with the last argument true and
// writes every result back into the record.
void BerechneMitSlots(IFelder &a, const LagerEinstellungen &e)
{
    ArtikelPreise preise = LiesArtikelPreise(a);
    BerechnePreise(preise, e, true);
    SchreibeArtikelPreise(a, preise);
}

} // namespace

QStringList LieferantSlotFelder(bool beiLieferantBuchen)
{
    // BestandMenge is appended only when stock is booked per supplier, so it is mirrored only with
    // that setting.
    QStringList felder = kSlotFelder;
    if (beiLieferantBuchen)
        felder << QStringLiteral("BestandMenge");
    return felder;
}

int SlotNummerDesFeldes(const QString &feld, bool beiLieferantBuchen)
{
    const QString f = feld.trimmed();
    // Only a last character from '1' to '5' names a slot: "Bio6" and a one-letter field give 0.
    if (f.size() < 2 || f.back() < QLatin1Char('1') || f.back() > QLatin1Char('5'))
        return 0;
    // The name without its digit must be a slot field, Liefaktiv or ZuschlagA. For
    // "Zuschlag2Prozent3" the name is "Zuschlag2Prozent", so the result is 3.
    const QString name = f.left(f.size() - 1);
    if (InFelder(name, LieferantSlotFelder(beiLieferantBuchen)) || SameText(name, QStringLiteral("Liefaktiv"))
        || SameText(name, QStringLiteral("ZuschlagA")))
        return f.back().digitValue();
    return 0;
}

bool IstAktuellesLieferantFeld(const QString &feld, bool beiLieferantBuchen)
{
    // Only unnumbered names match, so "Lieferant" is a current-supplier field and "Lieferant2" is
    // not.
    return InFelder(feld.trimmed(), LieferantSlotFelder(beiLieferantBuchen));
}

void SpiegleAktivenSlot(IFelder &a, const LagerEinstellungen &e, bool vomBenutzer)
{
    const QStringList felder = LieferantSlotFelder(e.beiLieferantBuchen);
    // Each slot with its Liefaktiv flag set is copied. If more than one is flagged, the highest
    // slot's values are written last and win.
    for (int slot = 1; slot <= ArtikelPreise::kSlots; ++slot) {
        if (!a.Flag(SlotFeld(QStringLiteral("Liefaktiv"), slot)))
            continue;
        for (const QString &f : felder) {
            const QVariant wert = a.Wert(SlotFeld(f, slot));
            // An invalid value leaves the current field as it is instead of clearing it.
            if (wert.isValid())
                a.Setze(f, wert);
        }
    }
    // The order unit and weight are derived from the just-mirrored MengenEinheit, so they must
    // come after the copy loop.
    const BestellDaten d = BestellDatenAusPackung(a.Text(QStringLiteral("MengenEinheit")), EinheitenListe(e.stueckgut));
    a.Setze(QStringLiteral("BestellEinheit"), d.einheit);
    a.Setze(QStringLiteral("Bestellgewicht"), d.gewicht);
    // Only an edit by the user resets the order count. Imports and bulk updates keep it.
    if (vomBenutzer)
        a.Setze(QStringLiteral("Bestellmenge"), 1);
}

void AktiviereSlot(IFelder &a, int slot, const LagerEinstellungen &e, bool vomBenutzer)
{
    // Every flag is rewritten, so at most one slot stays active. A slot without a supplier number,
    // or a slot outside 1 to 5, leaves all five inactive.
    for (int p = 1; p <= ArtikelPreise::kSlots; ++p)
        a.Setze(SlotFeld(QStringLiteral("Liefaktiv"), p),
                p == slot && !a.Text(SlotFeld(QStringLiteral("LieferKundennummer"), p)).isEmpty());
    SpiegleAktivenSlot(a, e, vomBenutzer);
}

void LieferantFeldVerlassen(IFelder &a, const QString &feld, const LagerEinstellungen &e, bool vomBenutzer)
{
    // A current-supplier field flows into the active slot, which is the reverse direction of
    // mirroring.
    if (IstAktuellesLieferantFeld(feld, e.beiLieferantBuchen)) {
        const int aktiv = AktiverSlot(a);
        // When no slot is active the edit stays only in the current fields, but prices are still
        // recomputed.
        if (aktiv > 0) {
            for (const QString &f : LieferantSlotFelder(e.beiLieferantBuchen)) {
                const QVariant wert = a.Wert(f);
                if (wert.isValid())
                    a.Setze(SlotFeld(f, aktiv), wert);
            }
        }
        BerechneMitSlots(a, e);
        return;
    }
    // A slot field of an inactive slot triggers a mirror of whichever slot is active, so the
    // field's own slot number does not pick the source.
    const int slot = SlotNummerDesFeldes(feld, e.beiLieferantBuchen);
    if (slot == 0)
        return;
    if (feld.trimmed().startsWith(QStringLiteral("Liefaktiv"), Qt::CaseInsensitive))
        AktiviereSlot(a, slot, e, vomBenutzer);
    else
        SpiegleAktivenSlot(a, e, vomBenutzer);
}

QStringList SlotLeerenFelder(int slot, bool beiLieferantBuchen)
{
    QStringList felder;
    // ZuschlagA and Liefaktiv are cleared as well, although they are never mirrored. For slot 2
    // the list runs from "Lieferant2" to "Liefaktiv2".
    for (const QString &f : LieferantSlotFelder(beiLieferantBuchen) + QStringList{QStringLiteral("ZuschlagA"), QStringLiteral("Liefaktiv")})
        if (!felder.contains(SlotFeld(f, slot)))
            felder << SlotFeld(f, slot);
    return felder;
}

void ArtikelNachAenderung(IFelder &a, ArtikelAenderung art, const QString &letztesFeld, const LagerEinstellungen &e,
                          const std::function<QString()> &neueAutoNr)
{
    // Sets a new number only when the setting is on and a generator was passed. Otherwise the
    // field stays as it is.
    auto autoNr = [&] {
        if (e.autoArtikelNr && neueAutoNr)
            a.Setze(QStringLiteral("AutoArtikelNr"), neueAutoNr());
    };
    if (art == ArtikelAenderung::Bulk) {
        const QString nr = a.Text(QStringLiteral("AutoArtikelNr"));
        // In a bulk update the placeholder "AUTO" is treated like an empty number and replaced.
        if (nr.isEmpty() || SameText(nr, QStringLiteral("AUTO")))
            autoNr();
        // The bulk path runs the supplier rule without a user edit, so the order count is kept. It
        // then computes prices a second time with the last argument false.
        LieferantFeldVerlassen(a, letztesFeld, e, false);
        ArtikelPreise preise = LiesArtikelPreise(a);
        BerechnePreise(preise, e, false);
        SchreibeArtikelPreise(a, preise);
    } else if (art == ArtikelAenderung::Normal) {
        // A changed current-supplier field goes into the active slot before the slot is mirrored.
        if (IstAktuellesLieferantFeld(letztesFeld, e.beiLieferantBuchen))
            LieferantFeldVerlassen(a, letztesFeld, e, false);
        else
            BerechneMitSlots(a, e);
    }
    // Runs for every kind of change, Import included, which otherwise skips the price steps.
    if (a.Text(QStringLiteral("BestandEinheit")).isEmpty())
        a.Setze(QStringLiteral("BestandEinheit"), BestandEinheitVorgabe(a.Text(QStringLiteral("MengenEinheit"))));
    if (e.berechneVerfallsDatum) {
        // The date is set only when Verfalldatum yields a value, so an existing date stays when
        // none can be computed.
        if (const auto verfall = Verfalldatum(a.Wert(QStringLiteral("Bestelldatum")).toDate(), int(a.Zahl(QStringLiteral("Haltbarkeit")))))
            a.Setze(QStringLiteral("Verfalldatum"), *verfall);
    }
    // The blend flag follows Grundtees on every change: any text there sets it, and an empty field
    // clears it.
    a.Setze(QStringLiteral("Teemischung"), !a.Text(QStringLiteral("Grundtees")).isEmpty());
    // Covers Normal and Import changes, and a bulk change whose number is still empty after the
    // first attempt.
    if (a.Text(QStringLiteral("AutoArtikelNr")).isEmpty())
        autoNr();
}

void ArtikelFeldVerlassen(IFelder &a, const QString &feld, const LagerEinstellungen &e)
{
    // The price rule runs first, so the supplier rule at the end sees the prices already
    // recomputed.
    ArtikelPreisfeldVerlassen(a, feld, e);
    if (SameText(feld, QStringLiteral("LagerStatus")))
        a.Setze(QStringLiteral("LagerStatus"), LagerStatusCode(a.Text(QStringLiteral("LagerStatus"))));
    // A set order proposal moves the status to "02" unless the status is already "04".
    if (SameText(feld, QStringLiteral("Bestellvorschlag")) && a.Flag(QStringLiteral("Bestellvorschlag"))
        && a.Text(QStringLiteral("Status")) != QLatin1String("04"))
        a.Setze(QStringLiteral("Status"), QStringLiteral("02"));
    if (SameText(feld, QStringLiteral("Lieferzeit"))) {
        const QDate termin = Liefertermin(a.Wert(QStringLiteral("Bestelldatum")).toDate(), int(a.Zahl(QStringLiteral("Lieferzeit"))),
                                          a.Wert(QStringLiteral("Liefertermin")).toDate());
        // An invalid computed date clears Liefertermin instead of storing an invalid date.
        a.Setze(QStringLiteral("Liefertermin"), termin.isValid() ? QVariant(termin) : QVariant());
    }
    // Passes true as a user edit, so mirroring a slot here resets the order count to 1.
    LieferantFeldVerlassen(a, feld, e, true);
}

// ---- purchasing ----

QStringList LieferantenAuswahl(const IFelder &a, EinkaufsAktion aktion)
{
    // For a call-off from the store the pack column is LagerPack, for the other actions
    // MengenEinheit.
    const bool abruf = aktion == EinkaufsAktion::LagerAbruf;
    QStringList zeilen;
    for (int slot = 1; slot <= ArtikelPreise::kSlots; ++slot) {
        auto feld = [&](const char *name) { return a.Text(SlotFeld(QString::fromLatin1(name), slot)); };
        const QString nr = feld("LieferKundennummer"), kontrakt = feld("KontraktNr");
        const QString pack = abruf ? feld("LagerPack") : feld("MengenEinheit");
        // A slot is offered only with a supplier number and, for a contract call-off, a contract
        // number. For the other actions it needs a pack text.
        if (nr.isEmpty() || (aktion == EinkaufsAktion::KontraktAbruf ? kontrakt.isEmpty() : pack.isEmpty()))
            continue;
        // Commas in the supplier name become blanks, and the name is cut or padded to 30
        // characters. For supplier "K17" in active slot 2 the line starts "* K17 / [2] / ".
        QString zeile = (a.Flag(SlotFeld(QStringLiteral("Liefaktiv"), slot)) ? QStringLiteral("* ") : QStringLiteral("  ")) + nr
                        + QStringLiteral(" / [%1] / ").arg(slot)
                        + feld("Lieferant").replace(QLatin1Char(','), QLatin1Char(' ')).leftJustified(30, QLatin1Char(' '), true)
                        + QStringLiteral("  Ernte=") + feld("DatumErnte") + (abruf ? QStringLiteral("  LagerPack=") : QStringLiteral("  OrigPack="))
                        + pack;
        if (!kontrakt.isEmpty())
            zeile += QStringLiteral("   Kontrakt=") + kontrakt;
        zeilen << zeile;
    }
    return zeilen;
}

int SlotDerAuswahl(const QString &zeile)
{
    // The search for "]" starts after "[", so a "]" earlier in the line is ignored.
    const int auf = int(zeile.indexOf(QLatin1Char('[')));
    const int zu = int(zeile.indexOf(QLatin1Char(']'), auf + 1));
    // The text between the brackets is read as a number with 0 as default. "* K17 / [2] / ..."
    // gives 2.
    return auf < 0 || zu < 0 ? 0 : TextToInt(zeile.mid(auf + 1, zu - auf - 1), 0);
}

int AuswahlDesAktivenSlots(const QStringList &zeilen)
{
    for (int i = 0; i < zeilen.size(); ++i)
        if (zeilen[i].startsWith(QLatin1Char('*')))
            return i;
    return 0;
}

QString BestellZeile(const IFelder &a, int anzahl, int slot)
{
    // The fields are separated by semicolons. Blank-padded empty fields keep their positions. The
    // weight has three decimals, the price four, and the slot number comes just before the
    // contract number.
    return a.Text(QStringLiteral("ArtikelNummer")) + QLatin1Char(';') + Feld(a.Text(QStringLiteral("LieferKundennummer")))
           + QStringLiteral("; ;") + QString::number(anzahl) + QLatin1Char(';')
           + QString::asprintf("%0.3f", a.Zahl(QStringLiteral("Bestellgewicht"))) + QLatin1Char(';')
           + a.Text(QStringLiteral("BestellEinheit")) + QStringLiteral(" ;")
           + QString::asprintf("%0.4f", a.Zahl(QStringLiteral("Einkaufspreisohne"))) + QLatin1Char(';')
           + a.Text(QStringLiteral("DatumErnte")) + QStringLiteral(" ; ;") + QString::number(slot) + QLatin1Char(';')
           + Feld(a.Text(QStringLiteral("KontraktNr")));
}

QString AbrufZeile(const IFelder &a, int anzahl, int slot)
{
    // Unlike the order line, the third field holds the marker "LagerAbruf", LagerPack takes the
    // place of the contract, and the slot comes last.
    return a.Text(QStringLiteral("ArtikelNummer")) + QLatin1Char(';') + a.Text(QStringLiteral("LieferKundennummer"))
           + QStringLiteral(" ;LagerAbruf ;") + QString::number(anzahl) + QLatin1Char(';')
           + QString::asprintf("%0.3f", a.Zahl(QStringLiteral("Bestellgewicht"))) + QLatin1Char(';')
           + a.Text(QStringLiteral("BestellEinheit")) + QStringLiteral(" ;")
           + QString::asprintf("%0.4f", a.Zahl(QStringLiteral("Einkaufspreisohne"))) + QLatin1Char(';')
           + a.Text(QStringLiteral("DatumErnte")) + QStringLiteral(" ;") + a.Text(QStringLiteral("LagerPack"))
           + QStringLiteral(" ;") + QString::number(slot);
}

QString EinkaufsFrage(const IFelder &a, EinkaufsAktion aktion, int anzahl)
{
    // An action outside the four known ones keeps the word "unbekannte Aktion" and gets an empty
    // question.
    QString wort = QStringLiteral("unbekannte Aktion"), frage;
    switch (aktion) {
    case EinkaufsAktion::Bestellen:
        wort = QStringLiteral("Bestellung"), frage = QStringLiteral("Bestellung anlegen/ändern");
        break;
    case EinkaufsAktion::KontraktAbruf:
        wort = QStringLiteral("Kontraktabruf"), frage = QStringLiteral("Kontraktabruf durchführen");
        break;
    case EinkaufsAktion::Kontrakt:
        wort = QStringLiteral("Kontrakt"), frage = QStringLiteral("Kontrakt anlegen/ändern");
        break;
    case EinkaufsAktion::LagerAbruf:
        wort = QStringLiteral("Lagerabruf"), frage = QStringLiteral("Lagerabruf anlegen/ändern");
        break;
    }
    // For a call-off the amount is count times store pack ("3 x <pack>"). For the other actions it
    // is count times order weight with three decimals, followed by the order unit.
    const QString menge = aktion == EinkaufsAktion::LagerAbruf
                              ? QStringLiteral("%1 x %2").arg(anzahl).arg(a.Text(QStringLiteral("LagerPack")))
                              : QString::asprintf("%d x %0.3f ", anzahl, a.Zahl(QStringLiteral("Bestellgewicht")))
                                    + a.Text(QStringLiteral("BestellEinheit"));
    // Values are right-aligned to 20 characters. A longer value is not cut.
    auto rechts = [](const QString &s) { return s.rightJustified(20); };
    // The semicolons separate the question's lines, and the " ;" parts leave blank lines between
    // the groups.
    return wort + QStringLiteral("; ;ArtikelNr______ : ") + rechts(a.Text(QStringLiteral("ArtikelNummer")))
           + QStringLiteral(";Lief-ArtikelNr_ : ") + rechts(a.Text(QStringLiteral("LIArtikelNummer")))
           + QStringLiteral(";Erntejahr______ : ") + rechts(a.Text(QStringLiteral("DatumErnte")))
           + QStringLiteral(";Bestellmenge_ : ") + rechts(menge) + QStringLiteral("; ;Lieferant______ : ")
           + rechts(a.Text(QStringLiteral("Lieferant"))) + QStringLiteral("; ;") + frage;
}

bool LagerPackPasst(const QString &lagerPack, const QString &bestandEinheit, QString *packWort, QString *bestandWort)
{
    auto wort = [](QString text, bool zweites) {
        // Dots, blanks and commas are removed before the text is split, so "1.000 kg" becomes
        // "1000kg".
        text.remove(QLatin1Char('.')).remove(QLatin1Char(' ')).remove(QLatin1Char(','));
        const QString trenner = QStringLiteral(" 0123456789,.");
        QString w = ItemAt(1, text, trenner);
        // Only the pack text falls back to the second item when its first item is empty. The stock
        // unit uses the first item alone.
        if (w.isEmpty() && zweites)
            w = ItemAt(2, text, trenner);
        return w;
    };
    const QString pack = wort(lagerPack, true), bestand = wort(bestandEinheit, false);
    if (packWort)
        *packWort = pack;
    if (bestandWort)
        *bestandWort = bestand;
    // The two words are compared without regard to case. The caller gets them through the optional
    // pointers either way.
    return SameText(pack, bestand);
}

} // namespace orvo::masterdata
