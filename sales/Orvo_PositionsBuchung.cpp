/*
 * Turns a position's booking values into the command lines sent to the stock ledger.
 * LagerbuchungsZeile formats one line for direction +1, which books, or -1, which reverses.
 * BuchungenBeimSpeichern decides which lines a stored position needs, and StornoZeile handles a
 * deleted one. RueckstandZuweisung turns the ledger's answer into field assignments.
 * UebernehmeAuftragsdaten copies order data into a position and reports the offer change.
 */
#include "sales/Orvo_PositionsBuchung.h"

#include "core/Ob_Strings.h"

namespace orvo::sales {

bool IstBestandsbuchung(const QString &buchung)
{
    const QString b = buchung.trimmed();
    // Only trimmed "J" or "B", compared with SameText, counts as a stock booking.
    return SameText(b, QStringLiteral("J")) || SameText(b, QStringLiteral("B"));
}

std::optional<QString> LagerbuchungsZeile(int richtung, const PositionsBuchung &w, bool nurBewegung,
                                          const BuchungsAnlass &anlass, const PositionsKontext &k)
{
    // The current order's offer flag governs booking, and the old position's offer flag governs
    // reversal.
    if (richtung > 0 ? anlass.auftragIstOfferte : w.offerte)
        return std::nullopt;
    // A reversal negates the count and carries the old backorder negated; a booking always sends a
    // backorder of 0.
    const double anzahl = richtung > 0 ? w.menge : -w.menge;
    const double rueckstand = richtung > 0 ? 0 : -w.rueckstand;
    const QString einheit = w.einheit.trimmed();
    const bool stueck = k.staffel.IstStueckgut(einheit); // an empty unit counts as grams
    // The divisor is 1 for piece goods, and also for an empty unit whose count is positive and
    // equals its weight; otherwise it is 1000. Example: weight 250 and count 4 in grams give 250 /
    // 1000 × 4 = 1.000.
    const double teiler = stueck || (einheit.isEmpty() && anzahl > 0 && anzahl == w.gewicht) ? 1 : 1000;
    // Total weight in kilograms for weight goods, pieces × weight for piece goods.
    const double gewicht = w.gewicht / teiler * anzahl;
    // The customer name is sent only for customer numbers in the zelmar list, split at ',', ';'
    // and space.
    const QString kunde = InList(w.kundenNummer.trimmed(), k.einstellungen.zelmar, QStringLiteral(",; "))
                              ? w.kundenName
                              : QString();
    // The two formats differ only in the separator before the harvest date: ';' for movements and
    // ',' for stock bookings.
    const char *format = nurBewegung ? "%s ; %s; %s; %s;%d;%0.3f;%d; %s; %s; %s"
                                     : "%s ; %s; %s; %s;%d;%0.3f;%d; %s; %s, %s";
    // The count and the backorder are cut to whole numbers by int(), so 2.7 is sent as 2, while
    // the weight keeps three decimals.
    return QString::asprintf(format, nurBewegung ? "BUCHELAGERBEWEGUNG" : "BUCHELAGER", qUtf8Printable(w.artikelNummer),
                             qUtf8Printable(w.auftragNummer), qUtf8Printable(anlass.benutzer), int(anzahl), gewicht,
                             int(rueckstand), qUtf8Printable(einheit), qUtf8Printable(kunde),
                             qUtf8Printable(anlass.datumErnte));
}

QString RueckstandZuweisung(const QString &antwort, const QString &buchung)
{
    // An answer that is not a number counts as 0.
    int rueckstand = TextToInt(antwort.trimmed(), 0);
    QString markierung;
    // Example: answer "0" with Buchung "B" gives "Rueckstand=0;Buchung=J". Answer "3" gives
    // "Rueckstand=3;Buchung=B". Buchung "N" stays unmarked when there is no backorder.
    if (rueckstand < 1) {
        rueckstand = 0;
        if (!SameText(buchung.trimmed(), QStringLiteral("N")))
            markierung = QStringLiteral(";Buchung=J");
    } else {
        markierung = QStringLiteral(";Buchung=B");
    }
    return QStringLiteral("Rueckstand=") + QString::number(rueckstand) + markierung;
}

QList<LagerAuftrag> BuchungenBeimSpeichern(const PositionsBuchung &vorher, const PositionsBuchung &jetzt,
                                           int offertenWechsel, bool bestandGeaendert, const BuchungsAnlass &anlass,
                                           const PositionsKontext &k)
{
    QList<LagerAuftrag> auftraege;
    auto plane = [&](int richtung, const PositionsBuchung &w, bool rueckstand) {
        if (w.artikelNummer.trimmed().isEmpty() || w.menge == 0)
            return;
        const bool bestand = IstBestandsbuchung(w.buchung);
        // The backorder is updated only for stock bookings, and only where the caller asks for it.
        if (const std::optional<QString> zeile = LagerbuchungsZeile(richtung, w, !bestand, anlass, k))
            auftraege << LagerAuftrag{*zeile, bestand && rueckstand};
    };
    // An offer change books or reverses one side only, and a changed stock field is then not
    // rebooked.
    if (offertenWechsel > 0) {
        plane(+1, jetzt, false);
    } else if (offertenWechsel < 0) {
        plane(-1, vorher, false);
    } else if (bestandGeaendert) {
        // The old booking is reversed before the new one is booked, so the lines reach the ledger
        // in that order.
        plane(-1, vorher, true);
        plane(+1, jetzt, true);
    }
    return auftraege;
}

std::optional<QString> StornoZeile(const PositionsBuchung &geloescht, const BuchungsAnlass &anlass,
                                   const PositionsKontext &k)
{
    if (geloescht.artikelNummer.trimmed().isEmpty() || geloescht.menge == 0)
        return std::nullopt;
    return LagerbuchungsZeile(-1, geloescht, !IstBestandsbuchung(geloescht.buchung), anlass, k);
}

int UebernehmeAuftragsdaten(Position &p, const AuftragsDaten &a)
{
    // A position with price group "0" keeps it.
    if (p.preisgruppe.trimmed() != QLatin1String("0"))
        p.preisgruppe = a.preisgruppe;
    p.kundenNummer = a.kundenNummer;
    p.kundenName = a.rechnungName;
    // Computed from the old flag before the order's flag overwrites it.
    const int richtung = p.offerte && !a.offerte ? 1 : (!p.offerte && a.offerte ? -1 : 0);
    p.offerte = a.offerte;
    return richtung;
}

} // namespace orvo::sales
