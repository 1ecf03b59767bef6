#include "sales/Orvo_Zahlung.h"

#include "core/Ob_DateTime.h"
#include "core/Ob_Rounding.h"
#include "core/Ob_Strings.h"

namespace orvo::sales {

namespace {

QString BetragText(double betrag)
{
    return FloatToText(RundeStellen(2, betrag));
}

} // namespace

double FaelligerBetrag(double brutto, std::optional<double> skontoBetrag, const QDate &skontoZahlziel,
                       const QDate &zahlDatum)
{
    if (skontoBetrag && skontoZahlziel.isValid() && zahlDatum.isValid() && zahlDatum <= skontoZahlziel)
        return *skontoBetrag;
    return brutto;
}

QString ZahlbetragMitZahlung(const QString &zahlbetrag, double betrag)
{
    return (zahlbetrag + QStringLiteral("\r\n") + BetragText(betrag)).trimmed();
}

double ZahlbetragSumme(const QString &zahlbetrag)
{
    double summe = 0;
    for (const QString &item : Items(zahlbetrag, QStringLiteral("; \t\r\n")))
        summe += TextToFloat(item, 0);
    return RundeStellen(2, summe);
}

QString BuchungsNotiz(const QDate &heute, double betrag, const QString &waehrung, const QString &benutzer,
                      const QString &art)
{
    return DateToText(DayNumberFromQDate(heute)) + QString::asprintf("%10.2f", betrag) + QLatin1Char(' ') + waehrung
           + QStringLiteral("  ") + benutzer.leftJustified(10) + QLatin1Char(' ') + art;
}

void BucheOpZahlung(OpPosten &p, std::optional<double> betrag, const QDate &zahlDatum, const QString &zahlart,
                    const QString &notiz)
{
    if (betrag) {
        p.zahlbetrag = ZahlbetragMitZahlung(p.zahlbetrag, *betrag);
    } else {
        // An item without a cash-discount amount is never paid with 0.
        const std::optional<double> skonto = p.skontoBetrag > 0 ? std::optional(p.skontoBetrag) : std::nullopt;
        p.zahlbetrag = BetragText(FaelligerBetrag(p.brutto, skonto, p.skontoZahlziel.date(), zahlDatum));
    }
    p.bezahltDatum = zahlDatum.startOfDay();
    if (!zahlart.isEmpty())
        p.zahlart = zahlart;
    if (!notiz.isEmpty())
        p.bemerkung = (p.bemerkung + QStringLiteral("\r\n") + notiz).trimmed();
}

void WendeOpStatusRegelnAn(OpPosten &p, const OpStatusCodes &codes, const QDateTime &jetzt)
{
    if (p.netto != 0) {
        p.mwstbetrag = RundeStellen(2, p.mwstSatz / 100 * p.netto);
        p.brutto = RundeStellen(2, p.mwstbetrag + p.netto);
    }
    if (p.zahlbetrag.trimmed().isEmpty())
        p.bezahltDatum = QDateTime();
    else if (!p.bezahltDatum.isValid())
        p.bezahltDatum = jetzt;
    double faellig = p.brutto;
    if (p.skontoProzent > 0.01 && p.bezahltDatum.isValid() && p.skontoZahlziel.isValid()
        && p.bezahltDatum <= p.skontoZahlziel)
        faellig = p.skontoBetrag;
    const double bezahlt = ZahlbetragSumme(p.zahlbetrag);
    p.restbetrag = RundeStellen(2, faellig - bezahlt);
    if (InList(p.zahlStatus, codes.sonder, QStringLiteral(",")))
        return;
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
    const bool zweite = !rechnung.trimmed().isEmpty() && SameText(rechnungNr2.trimmed(), rechnung.trimmed());
    return zweite ? QStringLiteral("ZAHLSTATUS2") : QStringLiteral("ZAHLSTATUS");
}

} // namespace orvo::sales
