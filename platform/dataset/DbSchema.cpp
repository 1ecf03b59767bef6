/*
 * Looks up the fields and indexes of a table declaration and derives engine names from declared
 * ones. Both lookups ignore case and return the first match, or nullptr when none matches. Index
 * names are made globally unique from the engine table name and the logical index name.
 */
#include "platform/dataset/DbSchema.h"

#include <QCryptographicHash>

namespace orvo::db {

const FieldDef *TableDef::field(const QString &fieldName) const
{
    for (const FieldDef &f : fields)
        if (f.name.compare(fieldName, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

const IndexDef *TableDef::index(const QString &indexName) const
{
    for (const IndexDef &i : indexes)
        if (i.name.compare(indexName, Qt::CaseInsensitive) == 0)
            return &i;
    return nullptr;
}

QString EngineTableName(const QString &declaredName)
{
    // Every listed character is removed rather than replaced, so "Verkauf Artikel" becomes
    // "VerkaufArtikel", and a name made only of these characters becomes empty.
    static const QString dropped = QStringLiteral(" /\\:$*,.;\"§%()=?î[]@");
    QString out;
    for (QChar c : declaredName)
        if (!dropped.contains(c))
            out += c;
    return out;
}

QString PhysicalIndexName(const QString &engineTable, const QString &logicalIndex)
{
    // The text is lower-cased and every character that is not an ASCII letter or digit becomes
    // '_': "Verkauf-Artikel" with "Nr" gives "verkauf_artikel_nr", and non-ASCII letters become
    // '_' too.
    QString base = (engineTable + QLatin1Char('_') + logicalIndex).toLower();
    for (QChar &c : base)
        if (!(c.isLetterOrNumber() && c.unicode() < 128))
            c = QLatin1Char('_');
    // Two logical names may reduce to the same text ("A;B" and "A_B"): a short hash keeps them apart.
    const QByteArray hash = QCryptographicHash::hash((engineTable + QLatin1Char('|') + logicalIndex).toUtf8(),
                                                     QCryptographicHash::Md5).toHex().left(6);
    // The base is cut to 48 characters, so a name is at most 3+48+1+6 = 58 characters long. The
    // hash is taken over the unreduced, case-kept names, so names that differ only past the cut,
    // or only in reduced characters, still get different suffixes.
    return QStringLiteral("ix_") + base.left(48) + QLatin1Char('_') + QString::fromLatin1(hash);
}

} // namespace orvo::db
