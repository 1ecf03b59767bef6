#include "masterdata/Orvo_Zaehler.h"

namespace orvo::masterdata {

namespace {

bool GehoertZurZahl(QChar c)
{
    static const QString trenner = QStringLiteral("()-/:[\\]_");
    return !c.isLetter() && !trenner.contains(c);
}

// The digits of the number part: [start, ende); empty when the value has none.
struct Ziffern
{
    int start = 0, ende = 0;
};

Ziffern FindeZiffern(const QString &wert)
{
    int start = 0;
    while (start < wert.size() && !GehoertZurZahl(wert.at(start)))
        ++start;
    int ende = start;
    while (ende < wert.size() && GehoertZurZahl(wert.at(ende)))
        ++ende;
    // Within that run the digits are the number; blanks or a decimal part around them stay.
    int ziffern = start;
    while (ziffern < ende && !wert.at(ziffern).isDigit())
        ++ziffern;
    int zahlEnde = ziffern;
    while (zahlEnde < ende && wert.at(zahlEnde).isDigit())
        ++zahlEnde;
    return {ziffern, zahlEnde};
}

} // namespace

bool HatZaehlerNummer(const QString &wert)
{
    const Ziffern z = FindeZiffern(wert);
    return z.ende > z.start;
}

QString ErhoeheZaehler(const QString &wert)
{
    const Ziffern z = FindeZiffern(wert);
    if (z.ende == z.start)
        return wert + QLatin1Char('1');
    // Decimal increment on the digits themselves: any length, leading zeros kept.
    QString zahl = wert.mid(z.start, z.ende - z.start);
    int i = int(zahl.size()) - 1;
    while (i >= 0 && zahl.at(i) == QLatin1Char('9'))
        zahl[i--] = QLatin1Char('0');
    if (i >= 0)
        zahl[i] = QChar(zahl.at(i).unicode() + 1);
    else
        zahl.prepend(QLatin1Char('1'));
    return wert.left(z.start) + zahl + wert.mid(z.ende);
}

} // namespace orvo::masterdata
