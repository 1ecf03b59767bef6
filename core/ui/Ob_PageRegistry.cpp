/*
 * Keeps page factories in a function-local static map keyed by page code, built on first use, so
 * registrations made at start never depend on static initialisation order.
 */
#include "core/ui/Ob_PageRegistry.h"

#include <map>

namespace {
std::map<int, TPageFactory> &registry()
{
    static std::map<int, TPageFactory> pages;
    return pages;
}
} // namespace

void RegisterMainPage(int code, TPageFactory factory)
{
    registry()[code] = std::move(factory);
}

void UnregisterMainPage(int code)
{
    registry().erase(code);
}

TPageFactory MainPageFactory(int code)
{
    const auto it = registry().find(code);
    return it == registry().end() ? TPageFactory() : it->second;
}

QList<int> RegisteredMainPages()
{
    QList<int> codes;
    // Codes come out in ascending order, as the map holds them.
    for (const auto &entry : registry())
        codes << entry.first;
    return codes;
}
