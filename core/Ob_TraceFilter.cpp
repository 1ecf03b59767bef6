/*
 * Parses a filter expression once into groups of alternatives and tests trace lines against them;
 * both sides are upper-cased, so matching ignores case.
 */
#include "core/Ob_TraceFilter.h"

#include "core/Ob_Strings.h"

TTraceFilter::TTraceFilter(const QString &expression)
    : expression_(expression)
{
    // Example: 'a or not b and c' becomes 'A |  !B & C', which gives the terms [A, !B] and [C].
    QString e = expression.toUpper();
    e.replace(QLatin1String(" OR "), QLatin1String(" | "));
    e.replace(QLatin1String(" AND "), QLatin1String(" & "));
    e.replace(QLatin1String("NOT "), QLatin1String(" !"));
    for (const QString &term : Items(e, QStringLiteral(",&"))) {
        QStringList alternatives;
        for (const QString &alt : term.split('|')) {
            const QString a = alt.trimmed();
            if (!a.isEmpty())
                alternatives << a;
        }
        if (!alternatives.isEmpty())
            terms_ << alternatives;
    }
}

bool TTraceFilter::matches(const QString &line) const
{
    // A filter without terms lets every line through.
    if (terms_.isEmpty())
        return true;
    const QString upper = line.toUpper();
    for (const QStringList &alternatives : terms_) {
        bool any = false;
        for (const QString &alt : alternatives) {
            any = alt.startsWith('!') ? !upper.contains(alt.mid(1).trimmed()) : upper.contains(alt);
            if (any)
                break;
        }
        if (!any)
            return false;
    }
    return true;
}
