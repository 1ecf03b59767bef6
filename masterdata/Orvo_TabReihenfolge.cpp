#include "masterdata/Orvo_TabReihenfolge.h"

#include "core/Ob_Strings.h"

namespace orvo::masterdata {

TabReihenfolge BestimmeTabReihenfolge(const QString &pageOrder, const QStringList &tabs)
{
    const QString komma = QStringLiteral(",");
    TabReihenfolge r;
    r.pageOrder = pageOrder.trimmed();
    for (const QString &tab : tabs) {
        if (InList(tab, r.pageOrder, komma))
            continue;
        // A list written by hand may lack the closing comma: the new caption gets its own item.
        if (!r.pageOrder.isEmpty() && !r.pageOrder.endsWith(QLatin1Char(',')))
            r.pageOrder += komma;
        r.pageOrder += tab + komma;
    }
    for (const QString &eintrag : Items(r.pageOrder, komma)) {
        const QString caption = eintrag.trimmed();
        for (const QString &tab : tabs)
            if (SameText(tab, caption) && !r.reihenfolge.contains(tab))
                r.reihenfolge.append(tab);
    }
    return r;
}

} // namespace orvo::masterdata
