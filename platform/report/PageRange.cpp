/*
 * Parses a page range such as "1,3-5,8-" into 0-based page indexes in the order written; an empty
 * text selects every page. Pieces are split at commas or semicolons, and each piece is a number or
 * a range that may be open at either end.
 */
#include "platform/report/PageRange.h"

#include <QRegularExpression>
#include <QStringList>

namespace orvo::report {

bool ParsePageRange(const QString &text, int pageCount, QList<int> &pages, QString &error)
{
    pages.clear();
    const QString wanted = text.trimmed();
    if (wanted.isEmpty()) {
        for (int i = 0; i < pageCount; ++i)
            pages << i;
        return true;
    }
    static const QRegularExpression part(QStringLiteral("^\\s*(\\d*)\\s*(-)?\\s*(\\d*)\\s*$"));
    for (const QString &piece : wanted.split(QRegularExpression(QStringLiteral("[,;]")), Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch m = part.match(piece);
        if (!m.hasMatch() || (m.captured(1).isEmpty() && m.captured(3).isEmpty())) {
            error = QStringLiteral("Seitenbereich \"%1\" ist ungültig").arg(text);
            return false;
        }
        // A missing start means 1 and a missing end means the last page, so "-3" gives 1 to 3,
        // "8-" gives 8 to pageCount, and "4" gives only 4. Pages past pageCount are dropped,
        // repeats are kept, and only an empty result fails.
        const int from = m.captured(1).isEmpty() ? 1 : m.captured(1).toInt();
        const int to = m.captured(2).isEmpty() ? from : (m.captured(3).isEmpty() ? pageCount : m.captured(3).toInt());
        if (from < 1 || to < from) {
            error = QStringLiteral("Seitenbereich \"%1\" ist ungültig").arg(text);
            return false;
        }
        for (int p = from; p <= std::min(to, pageCount); ++p)
            pages << p - 1;
    }
    if (pages.isEmpty()) {
        error = QStringLiteral("Seitenbereich \"%1\": der Bericht hat %2 Seiten").arg(text).arg(pageCount);
        return false;
    }
    return true;
}

} // namespace orvo::report
