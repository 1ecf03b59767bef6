#pragma once
// The main window's page list: "name:code" items in display order. The code chooses the page
// frame, the name is the page's caption.

#include <QList>
#include <QString>

class tOb_MemIniFile;

struct TPageOrderItem
{
    QString name;
    int code = 0; // 0 when the item has no readable code
};

// "Aufträge:20,Adressen:30": items separated by ','; the code follows the last ':'.
QList<TPageOrderItem> ParsePageOrder(const QString &text);
QString PageOrderText(const QList<TPageOrderItem> &items);

// The page list of a fresh configuration.
extern const QString kDefaultTabSheets;
// The list with ",ET-VERKAUF:90" appended when no item has the code 90 (the sales page).
QString WithSalesPage(const QString &tabSheets);
// [DEFAULT] TABSHEETORDER; missing, it starts as [DEFAULT] TABSHEETS with the sales page. With
// writeDefaults both keys are written with their defaults when missing.
QString ReadMainPageOrder(tOb_MemIniFile &ini, bool writeDefaults = true);
// [DEFAULT] TABSHEETS with the sales page: every page the list may name.
QString KnownMainPages(tOb_MemIniFile &ini);
void WriteMainPageOrder(tOb_MemIniFile &ini, const QString &order);
