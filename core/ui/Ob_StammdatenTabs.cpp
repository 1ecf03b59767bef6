/*
 * Keeps the registered master-data tabs in one function-local list created on first use; a
 * repeated name replaces only the factory, keeping that tab's place.
 */
#include "core/ui/Ob_StammdatenTabs.h"

namespace {

QList<TStammdatenTab> &registry()
{
    static QList<TStammdatenTab> tabs;
    return tabs;
}

} // namespace

void RegisterStammdatenTab(const QString &tableName, TStammdatenTabFactory factory)
{
    for (TStammdatenTab &tab : registry()) {
        if (tab.tableName.compare(tableName, Qt::CaseInsensitive) == 0) {
            tab.factory = std::move(factory);
            return;
        }
    }
    registry().append({tableName, std::move(factory)});
}

void ClearStammdatenTabs()
{
    registry().clear();
}

const QList<TStammdatenTab> &StammdatenTabs()
{
    return registry();
}
