/*
 * Pure rules on an Adresse value. The name block and match code are filled only where they are
 * empty, the postal code is taken from the place, and the customer number carries over to the
 * invoice recipient and the ledger account.
 */
#include "masterdata/Orvo_Adresse.h"

#include "core/Ob_Strings.h"

namespace orvo::masterdata {

QString Namensblock(const Adresse &a)
{
    QString block;
    // "Herr", "Dr.", " Max " and "Muster" give "Herr\r\nDr. Max Muster"; an empty part leaves no
    // separator behind.
    if (!a.anrede.isEmpty())
        block += a.anrede + QStringLiteral("\r\n");
    if (!a.titel.isEmpty())
        block += a.titel + QLatin1Char(' ');
    if (!a.vorname.trimmed().isEmpty())
        block += a.vorname.trimmed() + QLatin1Char(' ');
    return block + a.name;
}

QString Matchcode(const QString &name)
{
    return RemoveChars(name, QStringLiteral(", -/:.")).toUpper();
}

void SetzeNamensblock(Adresse &a)
{
    if (a.name.trimmed().isEmpty())
        return;
    // Only empty fields are filled, so a Name2 or match code the user typed survives every update;
    // clearing Name2 is the way to have it composed again.
    if (a.name2.isEmpty()) {
        a.name2 = Namensblock(a);
        if (!a.namezusatz.isEmpty())
            a.name2 += QStringLiteral("\r\n") + a.namezusatz;
    }
    if (a.matchcode.isEmpty())
        a.matchcode = Matchcode(a.name);
}

bool LeertName2(const QString &feld, const QString &setname2)
{
    return InList(feld, setname2, QStringLiteral(","));
}

QString PlzAusOrt(const QString &ort)
{
    const QString wort = ItemAt(1, ort, QStringLiteral(" "));
    // "8000 Zürich" yields "8000"; a first word with any digit in it counts, so "D-8000" would be
    // taken as well.
    for (QChar c : wort)
        if (c.isDigit())
            return wort;
    return {}; // "Zürich" is no postal code
}

void AktualisiereAdresse(Adresse &a, const std::function<QString()> &naechsteKundennummer)
{
    SetzeNamensblock(a);
    if (a.plz.isEmpty())
        a.plz = PlzAusOrt(a.ort);
    // The number first, so a new address is its own invoice recipient from its first update.
    if (a.kundenNummer.isEmpty() && naechsteKundennummer)
        a.kundenNummer = naechsteKundennummer();
    if (a.rechAn.isEmpty())
        a.rechAn = a.kundenNummer;
}

void VorDemSpeichern(Adresse &a)
{
    SetzeNamensblock(a);
    if (a.buchhaltKonto.isEmpty())
        a.buchhaltKonto = a.kundenNummer;
}

void ImportNormalisieren(Adresse &a)
{
    if (a.sprache.isEmpty())
        a.sprache = QStringLiteral("D");
    a.sprache = a.sprache.toUpper();
    // The test looks at the first two trimmed characters, upper-cased, so "monatlich" gives "SA".
    // Every other value, an existing "SA" included, becomes "RE".
    a.zahlungsart = a.zahlungsart.trimmed().left(2).toUpper() == QLatin1String("MO") ? QStringLiteral("SA")
                                                                                       : QStringLiteral("RE");
}

QString ImportKundennummerAnsprechpartner(const QString &nummer)
{
    // "42" becomes "00042"; a number of five or more characters stays unchanged.
    return nummer.rightJustified(5, QLatin1Char('0'));
}

} // namespace orvo::masterdata
