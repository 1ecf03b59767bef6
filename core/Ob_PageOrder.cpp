/*
 * Parses and writes comma-separated name:code page lists, and reads or writes the main window's
 * order in the [DEFAULT] section. ReadMainPageOrder uses TABSHEETORDER when it is present.
 * Otherwise it falls back to TABSHEETS or the built-in list, passed through WithSalesPage so that
 * a page with code 90 is included.
 */
#include "core/Ob_PageOrder.h"

#include "core/Ob_IniFiles.h"
#include "core/Ob_Strings.h"

#include <algorithm>

namespace {
const QString kDefault = QStringLiteral("DEFAULT");
} // namespace

const QString kDefaultTabSheets =
    QStringLiteral("Aufträge:20,Adressen:30,Lager:40,FestTexte:50,Stammdaten:60,OP-Liste:80");

QList<TPageOrderItem> ParsePageOrder(const QString &text)
{
    QList<TPageOrderItem> items;
    for (const QString &piece : Items(text, QStringLiteral(","))) {
        // lastIndexOf lets a name itself hold ':': "A:B:20" gives name "A:B" and code 20; a
        // missing code becomes 0.
        const int colon = int(piece.lastIndexOf(':'));
        TPageOrderItem item;
        item.name = (colon < 0 ? piece : piece.left(colon)).trimmed();
        item.code = colon < 0 ? 0 : TextToInt(piece.mid(colon + 1).trimmed(), 0);
        // Pieces whose name is blank are dropped.
        if (!item.name.isEmpty())
            items.append(item);
    }
    return items;
}

QString PageOrderText(const QList<TPageOrderItem> &items)
{
    QStringList pieces;
    for (const TPageOrderItem &item : items)
        pieces << item.name + ':' + QString::number(item.code);
    return pieces.join(',');
}

QString WithSalesPage(const QString &tabSheets)
{
    const QList<TPageOrderItem> items = ParsePageOrder(tabSheets);
    if (std::any_of(items.begin(), items.end(), [](const TPageOrderItem &item) { return item.code == 90; }))
        return tabSheets;
    // An empty list becomes just the sales page, so there is no leading comma.
    return tabSheets.trimmed().isEmpty() ? QStringLiteral("ET-VERKAUF:90") : tabSheets + QStringLiteral(",ET-VERKAUF:90");
}

QString ReadMainPageOrder(tOb_MemIniFile &ini, bool writeDefaults)
{
    const QString tabs = QStringLiteral("TABSHEETS"), order = QStringLiteral("TABSHEETORDER");
    if (writeDefaults)
        return ini.ReadString(kDefault, order, WithSalesPage(ini.ReadString(kDefault, tabs, kDefaultTabSheets)));
    if (ini.ValueExists(kDefault, order))
        return ini.ReadString(kDefault, order, QString());
    // Without writeDefaults, each key is read only after ValueExists confirms it is there.
    return KnownMainPages(ini);
}

QString KnownMainPages(tOb_MemIniFile &ini)
{
    const QString tabs = QStringLiteral("TABSHEETS");
    return WithSalesPage(ini.ValueExists(kDefault, tabs) ? ini.ReadString(kDefault, tabs, QString()) : kDefaultTabSheets);
}

void WriteMainPageOrder(tOb_MemIniFile &ini, const QString &order)
{
    ini.WriteString(kDefault, QStringLiteral("TABSHEETORDER"), order);
}
