/*
 * Converts incoming-goods lines between record and "|"-separated text, and between grams and
 * kilograms, and builds the LAGERZUGANG command, the reading of its reply and the final summary.
 * Empty text fields are sent as one blank, so every field keeps its position when the line is
 * split again.
 */
#include "masterdata/Orvo_Zugangsliste.h"

#include "core/Ob_Strings.h"

namespace orvo::masterdata {

namespace {

const QString kTrenner = QStringLiteral("|");

// The sender's "%1s": an empty text field goes as one blank, so the fields keep their places.
QString Feld(const QString &text)
{
    return text.isEmpty() ? QStringLiteral(" ") : text;
}

} // namespace

QString ZugangsZeileText(const ZugangsZeile &z)
{
    // The field order is: booked flag (1 or 0), article number, count, price with two decimals,
    // weight with three decimals, unit, slot and note.
    return QStringList{QString::number(z.gebucht ? 1 : 0), Feld(z.artikelNummer), QString::number(z.anzahl),
                       QString::asprintf("%0.2f", z.ekPreis), QString::asprintf("%0.3f", z.gewicht), Feld(z.einheit),
                       Feld(z.slot), Feld(z.bemerkung)}
        .join(kTrenner);
}

ZugangsZeile LeseZugangsZeile(const QString &text)
{
    // Split exactly: a field is never left out, even a blank one.
    const QStringList f = text.split(kTrenner);
    // Missing trailing fields read as empty text.
    auto at = [&](int i) { return i < f.size() ? f[i].trimmed() : QString(); };
    ZugangsZeile z;
    z.gebucht = at(0) == QLatin1String("1");
    z.artikelNummer = at(1);
    z.anzahl = TextToInt(at(2), 0);
    // The price defaults to -1, not 0, so a missing price stays distinct from a zero price.
    z.ekPreis = TextToFloat(at(3), -1);
    z.gewicht = TextToFloat(at(4), 0);
    z.einheit = at(5);
    z.slot = at(6);
    z.bemerkung = at(7);
    return z;
}

bool IstGrammEinheit(const QString &einheit)
{
    return InList(einheit.trimmed(), QStringLiteral("GR,G,GRAMM"), QStringLiteral(","));
}

ZugangsZeile ErfassteZeile(ZugangsZeile z)
{
    // A gram unit is stored as kilograms: 250 g becomes 0.25 kg.
    if (IstGrammEinheit(z.einheit)) {
        z.einheit = QStringLiteral("kg");
        z.gewicht /= 1000;
    }
    return z;
}

double AngezeigtesGewicht(const ZugangsZeile &zeile, const QString &einheitImFeld)
{
    // The reverse of ErfassteZeile for display: 0.25 shows as 250 when the field's unit is grams.
    return IstGrammEinheit(einheitImFeld) ? zeile.gewicht * 1000 : zeile.gewicht;
}

QString ZugangsBefehl(const ZugangsZeile &z, const Lieferschein &schein, const QDate &heute)
{
    // Without a delivery-note number, the given day in yyyyMMdd form is used.
    const QString nummer = schein.nummer.trimmed().isEmpty() ? heute.toString(QStringLiteral("yyyyMMdd")) : schein.nummer.trimmed();
    QString datum = schein.datum.trimmed();
    datum.replace(QLatin1Char('-'), QLatin1Char('.'));
    return QStringLiteral("LAGERZUGANG ")
           + QStringLiteral("%1 ;%2 ;%3 ;%4 ;%5 ;%6 ; %7 ;%8 ;%9; %10")
                 .arg(Feld(z.artikelNummer), QString::number(z.anzahl), QString::asprintf("%0.2f", z.ekPreis),
                      QString::asprintf("%0.3f", z.gewicht), Feld(z.einheit), Feld(z.slot.isEmpty() ? QStringLiteral("0") : z.slot),
                      Feld(z.bemerkung), Feld(nummer), Feld(datum))
                 .arg(Feld(schein.eigeneBestellNr.trimmed()));
}

ZugangsAntwort LeseZugangsAntwort(const QString &antwort)
{
    const QString t = QStringLiteral(";");
    // Reads the first two semicolon items as booleans, and each defaults to false.
    return {TextToBool(ItemAt(1, antwort, t).trimmed(), false), TextToBool(ItemAt(2, antwort, t).trimmed(), false)};
}

QString ZugangsBilanz(int lieferscheine, int bestaende, int zeilen)
{
    // The line count fills both totals, %2 and %4.
    return QStringLiteral("Zugangsbuchung abgeschlossen; ;%1 von %2 Lieferscheinen aktualisiert;%3 von %4 Lagerartikeln (Bestände) aktualisiert")
        .arg(lieferscheine)
        .arg(zeilen)
        .arg(bestaende)
        .arg(zeilen);
}

} // namespace orvo::masterdata
