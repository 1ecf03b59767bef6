/*
 * Keeps tier rows in a hash under their case-folded key, so Setze and Zeile agree on key equality
 * and a later row replaces an earlier one.
 */
#include "sales/Orvo_Preisstaffel.h"

namespace orvo::sales {

QString StaffelSchluessel(const QString &key)
{
    return key.toCaseFolded();
}

void StaffelTabelle::Setze(const StaffelZeile &zeile)
{
    m_rows.insert(StaffelSchluessel(zeile.schluessel), std::make_shared<const StaffelZeile>(zeile));
}

const StaffelZeile *StaffelTabelle::Zeile(const QString &key)
{
    const auto it = m_rows.constFind(StaffelSchluessel(key));
    return it == m_rows.constEnd() ? nullptr : it->get();
}

} // namespace orvo::sales
