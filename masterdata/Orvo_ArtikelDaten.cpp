/*
 * Rule-derived article values, each a pure function of its inputs. They cover the best-before and
 * delivery dates, EAN check digits, the automatic article number, stock codes, the three
 * preparation places and the default stock unit.
 */
#include "masterdata/Orvo_ArtikelDaten.h"

#include "core/Ob_DateTime.h"
#include "core/Ob_Strings.h"
#include "masterdata/Orvo_ArtikelPreise.h"

namespace orvo::masterdata {

std::optional<QString> Verfalldatum(const QDate &bestelldatum, int haltbarkeitMonate)
{
    if (!bestelldatum.isValid())
        return std::nullopt;
    if (haltbarkeitMonate <= 0)
        return QStringLiteral("unbegrenzt");
    // addMonths keeps the day where that month has it and otherwise uses the month's last day.
    return DateToText(DayNumberFromQDate(bestelldatum.addMonths(haltbarkeitMonate)));
}

QDate Liefertermin(const QDate &bestelldatum, int lieferzeitTage, const QDate &bisher)
{
    if (!bestelldatum.isValid())
        return {};
    return lieferzeitTage > 0 ? bestelldatum.addDays(lieferzeitTage) : bisher;
}

int EanPruefziffer(const QString &zwoelfZiffern)
{
    if (zwoelfZiffern.size() != 12)
        return -1;
    int summe = 0;
    for (int i = 0; i < 12; ++i) {
        const QChar c = zwoelfZiffern.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
        // Even positions weigh 1 and odd positions 3. "123456789012" sums to 92, which gives (10 -
        // 2) % 10 = 8. The outer % 10 turns a sum ending in 0 into 0 rather than 10.
        summe += (c.unicode() - '0') * (i % 2 == 0 ? 1 : 3);
    }
    return (10 - summe % 10) % 10;
}

QString EanMitPruefziffer(const QString &code)
{
    const QString basis = code.left(12);
    const int ziffer = EanPruefziffer(basis);
    // A 13-digit code gets its last digit replaced by the computed one. Fewer than 12 characters,
    // or a non-digit among the first 12, return the code unchanged.
    return ziffer < 0 ? code : basis + QString::number(ziffer);
}

bool EanScanGueltig(const QString &eingabe)
{
    return eingabe.size() == 13;
}

QString AutoArtikelNummer(double tagesBruchteil, const std::function<int(int)> &zufall)
{
    const int a = zufall(66400);
    // zufall(66400) stays below 66400, so for a fraction below 1, ms stays below 86400 and ms /
    // 1000 fits the two-digit field.
    const int ms = int((a + 20000) * tagesBruchteil);
    return QString::asprintf("%3d.%03d.%02d", zufall(999), ms % 1000, ms / 1000).replace(QLatin1Char(' '),
                                                                                          QLatin1Char('0'));
}

QString LagerStatusCode(const QString &text)
{
    return ItemAt(1, text, QStringLiteral(" -"));
}

QStringList ZubereitungLesen(const QString &text)
{
    QString t = text;
    QStringList namen = t.replace(QLatin1Char('|'), QLatin1Char('~')).split(QLatin1Char('~'));
    for (QString &n : namen)
        n = n.trimmed();
    // Missing places are padded with empty strings and places beyond the third are dropped, so
    // "Chai|Grün" reads as Chai, Grün and an empty third place.
    while (namen.size() < 3)
        namen << QString();
    return namen.mid(0, 3);
}

QString ZubereitungText(const QStringList &namen)
{
    QStringList plaetze = namen.mid(0, 3);
    while (plaetze.size() < 3)
        plaetze << QString();
    return plaetze.join(QLatin1Char('~'));
}

QString BestandEinheitVorgabe(const QString &mengenEinheit)
{
    if (InList(PackungsEinheit(mengenEinheit), QStringLiteral("GR,G,GRAMM"), QStringLiteral(",")))
        return QStringLiteral("kg");
    return mengenEinheit.trimmed();
}

} // namespace orvo::masterdata
