/*
 * Builds the SQL for the article window's movement filter. It reads the box entries from [Lager]
 * StatistikBox and takes the base statement of an entry from [Lager] Statistik plus its number,
 * with built-in defaults for 1 to 4. It then appends the article condition and the sort order. The
 * statement for the internal journal is the same text with the table name swapped.
 */
#include "masterdata/Orvo_BewegungsFilter.h"

#include "core/Ob_IniFiles.h"
#include "db/Ob_DB_SQL.h"

#include <QRegularExpression>

namespace orvo::masterdata {

namespace {

const QString kAbschnitt = QStringLiteral("Lager");
// A receipt carries "/Z" in its AuftragNummer and an outflow carries "/A"; UPPER makes "/z" and
// "/a" match too.
const QString kZugang = QStringLiteral("(UPPER(\"AuftragNummer\") LIKE '%/Z%')");
const QString kAbgang = QStringLiteral("(UPPER(\"AuftragNummer\") LIKE '%/A%')");

QString Vorgabe(int eintrag)
{
    const QString select = QStringLiteral("SELECT * FROM \"Lagerbewegung\" where ");
    // Entry 1 gives receipts and outflows, 2 receipts only, 3 outflows only, and 4 everything
    // else; any other number has no default.
    switch (eintrag) {
    case 1:
        return select + QLatin1Char('(') + kZugang + QStringLiteral(" OR ") + kAbgang + QLatin1Char(')');
    case 2:
        return select + QLatin1Char('(') + kZugang + QLatin1Char(')');
    case 3:
        return select + QLatin1Char('(') + kAbgang + QLatin1Char(')');
    case 4:
        return select + QStringLiteral("NOT (") + kZugang + QStringLiteral(" OR ") + kAbgang + QLatin1Char(')');
    default:
        return QString();
    }
}

} // namespace

QStringList BewegungsFilterEintraege(tOb_MemIniFile &ini)
{
    const QString vorgabe = QStringLiteral("\"alle Vorgänge anzeigen\",\"Lagerbestandskorrekturen (+/-)\",\"Lagerzugänge (+)\","
                                           "\"Lagerabgänge (-)\",\"Lagerbewegung aus Aufträgen\"");
    const QString text = ini.ReadString(kAbschnitt, QStringLiteral("StatistikBox"), vorgabe);
    // A comma text: quoted entries may hold commas.
    QStringList eintraege;
    // A quoted entry is taken whole, commas included, and anything else runs up to the next comma:
    // "\"a,b\",c" yields "a,b" and "c". Empty entries are dropped after trimming.
    static const QRegularExpression eintrag(QStringLiteral("\"([^\"]*)\"|([^,]+)"));
    for (auto m = eintrag.globalMatch(text); m.hasNext();) {
        const auto t = m.next();
        const QString e = (t.hasCaptured(1) ? t.captured(1) : t.captured(2)).trimmed();
        if (!e.isEmpty())
            eintraege << e;
    }
    return eintraege;
}

QString BewegungsFilterBasis(tOb_MemIniFile &ini, int eintrag)
{
    // Zero and negative entries have no statement, which BewegungsFilterFuer turns into an empty
    // filter.
    if (eintrag <= 0)
        return QString();
    const QString vorgabe = Vorgabe(eintrag);
    const QString key = QStringLiteral("Statistik%1").arg(eintrag);
    // For 1 to 4 a missing key gives the default; for higher entries it gives an empty statement.
    // Either way the result is trimmed.
    return (vorgabe.isEmpty() ? ini.ReadString(kAbschnitt, key, QString()) : ini.ReadString(kAbschnitt, key, vorgabe)).trimmed();
}

BewegungsFilter BewegungsFilterFuer(const QString &basis, const QString &artikelNummer, bool alleArtikel)
{
    // An empty base gives an empty journal and intern statement.
    if (basis.trimmed().isEmpty())
        return {};
    QString sql = basis.trimmed();
    if (!alleArtikel) {
        // \b matches WHERE only as a whole word, in any case, so a base ending in "where x" gets "
        // AND " and one without gets " WHERE ".
        static const QRegularExpression where(QStringLiteral("\\bWHERE\\b"), QRegularExpression::CaseInsensitiveOption);
        // The number is quoted as a value, whatever it holds.
        sql += (sql.contains(where) ? QStringLiteral(" AND ") : QStringLiteral(" WHERE "))
               + QStringLiteral("UPPER(\"ArtikelNummer\") = ") + QuotedSqlString(artikelNummer.trimmed().toUpper());
    }
    sql += QStringLiteral(" ORDER BY \"ArtikelNummer\",\"DATUM\" DESC");
    QString intern = sql;
    // Only the quoted table name "Lagerbewegung" is replaced, in any case; the table named without
    // quotes would stay unchanged.
    intern.replace(QStringLiteral("\"Lagerbewegung\""), QStringLiteral("\"LagerbewegungIntern\""), Qt::CaseInsensitive);
    return {sql, intern};
}

} // namespace orvo::masterdata
