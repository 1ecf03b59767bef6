/*
 * Payment arithmetic on open items, held as plain values. The paid amount is a text with one
 * amount per line: the booking functions append to it or replace it and set the date, type and
 * note. WendeOpStatusRegelnAn then derives VAT, gross, the remaining amount and the status from
 * those fields. Every stored amount is rounded to two decimals.
 */
#include "sales/Orvo_Zahlung.h"

#include "core/Ob_DateTime.h"
#include "core/Ob_Rounding.h"
#include "core/Ob_Strings.h"

namespace orvo::sales {

namespace {

// Rounds before formatting, so a stored line holds exactly what ZahlbetragSumme later adds up.
QString BetragText(double betrag)
{
    return FloatToText(RundeStellen(2, betrag));
}

// One more line: payments and booking notes are kept one per line.
QString MitZeile(const QString &text, const QString &zeile)
{
    // The trim drops the leading line break when the text was empty: "" and "50" give "50", not
    // "\r\n50".
    return (text + QStringLiteral("\r\n") + zeile).trimmed();
}

} // namespace

double FaelligerBetrag(double brutto, std::optional<double> skontoBetrag, const QDate &skontoZahlziel,
                       const QDate &zahlDatum)
{
    // A missing discount or an invalid date falls back to the gross. The last discount day itself
    // still counts, because the check is <=.
    if (skontoBetrag && skontoZahlziel.isValid() && zahlDatum.isValid() && zahlDatum <= skontoZahlziel)
        return *skontoBetrag;
    return brutto;
}

QString ZahlbetragMitZahlung(const QString &zahlbetrag, double betrag)
{
    return MitZeile(zahlbetrag, BetragText(betrag));
}

double ZahlbetragSumme(const QString &zahlbetrag)
{
    double summe = 0;
    // For example, "100\r\n50.5" gives 150.5, and an unreadable item adds 0.
    for (const QString &item : Items(zahlbetrag, QStringLiteral("; \t\r\n")))
        summe += TextToFloat(item, 0);
    return RundeStellen(2, summe);
}

QString BuchungsNotiz(const QDate &heute, double betrag, const QString &waehrung, const QString &benutzer,
                      const QString &art)
{
    // %10.2f right-aligns the amount in ten places: 12.5 gives "     12.50".
    return DateToText(DayNumberFromQDate(heute)) + QString::asprintf("%10.2f", betrag) + QLatin1Char(' ') + waehrung
           + QStringLiteral("  ") + benutzer.leftJustified(10) + QLatin1Char(' ') + art;
}

double OpZahlbetrag(const OpPosten &p, std::optional<double> betrag, const QDate &zahlDatum)
{
    if (betrag)
        return *betrag;
    // A discount amount of zero or less counts as none, so the gross is due.
    const std::optional<double> skonto = p.skontoBetrag > 0 ? std::optional(p.skontoBetrag) : std::nullopt;
    return FaelligerBetrag(p.brutto, skonto, p.skontoZahlziel.date(), zahlDatum);
}

void BucheOpZahlung(OpPosten &p, std::optional<double> betrag, const QDate &zahlDatum, const QString &zahlart,
                    const QString &notiz)
{
    // With an amount, one more line is added. Without one, the text is replaced by the single due
    // amount, and any earlier lines are lost.
    if (betrag)
        p.zahlbetrag = ZahlbetragMitZahlung(p.zahlbetrag, *betrag);
    else
        p.zahlbetrag = BetragText(OpZahlbetrag(p, std::nullopt, zahlDatum));
    // Each booking sets the paid date to zahlDatum.
    p.bezahltDatum = zahlDatum.startOfDay();
    if (!zahlart.isEmpty())
        p.zahlart = zahlart;
    if (!notiz.isEmpty())
        p.bemerkung = MitZeile(p.bemerkung, notiz);
}

bool BucheOpBezahlt(OpPosten &p, const QDate &zahlDatum, const QString &zahlart, const QString &notiz,
                    const OpStatusCodes &codes)
{
    if (SameText(p.zahlStatus, codes.bezahlt) || InList(p.zahlStatus, codes.sonder, QStringLiteral(",")))
        return false;
    if (!p.bezahltDatum.isValid() && zahlDatum.isValid())
        p.bezahltDatum = zahlDatum.startOfDay();
    // The due amount is taken on the kept paid date, so an early payment still gets its discount;
    // the paid text is replaced.
    p.zahlbetrag = BetragText(OpZahlbetrag(p, std::nullopt, p.bezahltDatum.date()));
    if (!zahlart.isEmpty())
        p.zahlart = zahlart;
    if (!notiz.isEmpty())
        p.bemerkung = MitZeile(p.bemerkung, notiz);
    return true;
}

void WendeOpStatusRegelnAn(OpPosten &p, const OpStatusCodes &codes, const QDateTime &jetzt)
{
    // With a net of 0, the stored VAT and gross stay. Example: a rate of 7.7 on a net of 100 gives
    // 7.70 VAT and 107.70 gross.
    if (p.netto != 0) {
        p.mwstbetrag = RundeStellen(2, p.mwstSatz / 100 * p.netto);
        p.brutto = RundeStellen(2, p.mwstbetrag + p.netto);
    }
    // An empty paid text clears the date, while a paid text without a date gets jetzt.
    if (p.zahlbetrag.trimmed().isEmpty())
        p.bezahltDatum = QDateTime();
    else if (!p.bezahltDatum.isValid())
        p.bezahltDatum = jetzt;
    double faellig = p.brutto;
    // Here the discount depends on skontoProzent being above 0.01, not on the discount amount.
    if (p.skontoProzent > 0.01 && p.bezahltDatum.isValid() && p.skontoZahlziel.isValid()
        && p.bezahltDatum <= p.skontoZahlziel)
        faellig = p.skontoBetrag;
    const double bezahlt = ZahlbetragSumme(p.zahlbetrag);
    // The result turns negative when the item is overpaid.
    p.restbetrag = RundeStellen(2, faellig - bezahlt);
    // A special status keeps its status, but VAT, the date and the remaining amount are still
    // updated.
    if (InList(p.zahlStatus, codes.sonder, QStringLiteral(",")))
        return;
    // Example: a gross of 107.70 with 50 paid leaves 57.70, so the status is teilbezahlt; with
    // nothing paid it is offen; a remainder of zero or less gives bezahlt.
    if (p.restbetrag > 0) {
        p.zahlStatus = bezahlt > 0 ? codes.teilbezahlt : codes.offen;
    } else {
        p.zahlStatus = codes.bezahlt;
        if (!p.bezahltDatum.isValid())
            p.bezahltDatum = jetzt;
    }
}

QString ZahlStatusFeld(const QString &rechnungNr2, const QString &rechnung)
{
    // Example: rechnung "R2" and rechnungNr2 " R2 " give ZAHLSTATUS2. An empty rechnung always
    // gives ZAHLSTATUS.
    const bool zweite = !rechnung.trimmed().isEmpty() && SameText(rechnungNr2.trimmed(), rechnung.trimmed());
    return zweite ? QStringLiteral("ZAHLSTATUS2") : QStringLiteral("ZAHLSTATUS");
}

QString ZahlartVorgabe(const QString &zahlarten)
{
    // Example: "\"BAR\",Karte" gives BAR.
    return RemoveChars(ItemAt(1, zahlarten, QStringLiteral(",")), QStringLiteral("\"")).trimmed();
}

QString ZahlartAusWahl(const QString &eintrag)
{
    // The type is split off at ' ', '-' or '~'.
    return ItemAt(1, eintrag, QStringLiteral(" -~"));
}

} // namespace orvo::sales
