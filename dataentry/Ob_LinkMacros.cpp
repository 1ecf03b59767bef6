/*
 * Expands the macros of a data-link template in one pass from left to right. The value is
 * upper-cased first and turned into a list of macros with their replacements. At each position the
 * first macro in list order that starts there, in any case, is replaced and skipped over. Any
 * other character is copied as it is.
 */
#include "dataentry/Ob_LinkMacros.h"

#include <QList>
#include <QPair>

namespace {

QString literal(const QString &text)
{
    // Doubles each quote and wraps the text in quotes: O'NEIL becomes 'O''NEIL'.
    return QLatin1Char('\'') + QString(text).replace(QLatin1String("'"), QLatin1String("''")) + QLatin1Char('\'');
}

} // namespace

QString ExpandLinkMacros(const QString &templ, const QString &fieldName, const QString &value, const QString &wildcard)
{
    const QString upper = value.toUpper();
    // Values standing bare in a template mostly sit inside quotes the template writes itself.
    const QString bare = QString(upper).replace(QLatin1String("'"), QLatin1String("''"));
    const QStringList parts = upper.split(',');
    // Missing parts are empty. Example: "smith,jo" with "%" gives %S1 'SMITH%' and %%S2 '%JO%',
    // while %S3 gives '%'.
    const QString part1 = parts.value(0), part2 = parts.value(1), part3 = parts.value(2);
    // Longest first, so a shorter macro never takes the beginning of a longer one.
    QList<QPair<QString, QString>> macros{
        {QStringLiteral("<FIELDVALUE*>"), bare + wildcard},
        {QStringLiteral("<FIELDVALUE>"), bare},
        {QStringLiteral("<FIELDNAME>"), fieldName},
        {QStringLiteral("%%S1"), literal(wildcard + part1 + wildcard)},
        {QStringLiteral("%%S2"), literal(wildcard + part2 + wildcard)},
        {QStringLiteral("%%S3"), literal(wildcard + part3 + wildcard)},
        {QStringLiteral("%%S"), literal(wildcard + upper + wildcard)},
        {QStringLiteral("%S1"), literal(part1 + wildcard)},
        {QStringLiteral("%S2"), literal(part2 + wildcard)},
        {QStringLiteral("%S3"), literal(part3 + wildcard)},
        {QStringLiteral("%S"), literal(upper + wildcard)},
    };
    // The '$' macros join only when the template has a '$', and they come last, so none of them
    // can take the place of an earlier macro.
    if (templ.contains('$'))
        macros << QPair<QString, QString>{QStringLiteral("$0"), bare}
               << QPair<QString, QString>{QStringLiteral("$1"), bare + wildcard}
               << QPair<QString, QString>{QStringLiteral("$2"), fieldName};
    QString out;
    for (int i = 0; i < templ.size();) {
        bool replaced = false;
        for (const auto &[macro, text] : macros) {
            // The first match in list order wins, which is why the list runs longest first. Its
            // text goes straight into out and is never scanned again.
            if (QStringView(templ).mid(i).startsWith(macro, Qt::CaseInsensitive)) {
                out += text;
                i += int(macro.size());
                replaced = true;
                break;
            }
        }
        if (!replaced)
            out += templ.at(i++);
    }
    return out;
}
