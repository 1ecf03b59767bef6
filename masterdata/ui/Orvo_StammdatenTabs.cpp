/*
 * Keeps the tab list in one function-local static; registering a table already present (case
 * ignored) swaps only its factory, so the tab keeps its place, and unregistering drops every
 * matching entry.
 */
#include "masterdata/ui/Orvo_StammdatenTabs.h"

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
            tab.create = std::move(factory);
            return;
        }
    }
    registry().append({tableName, std::move(factory)});
}

void UnregisterStammdatenTab(const QString &tableName)
{
    registry().removeIf([&](const TStammdatenTab &tab) { return tab.tableName.compare(tableName, Qt::CaseInsensitive) == 0; });
}

QList<TStammdatenTab> RegisteredStammdatenTabs()
{
    // Hands out a copy, so callers can iterate while tabs register or unregister.
    return registry();
}
