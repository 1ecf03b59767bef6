/*
 * Keeps the piece-goods unit list as its raw text plus a set of its items, each trimmed and
 * case-folded, and reads that list from [Lager] Stueckgut with the shared default.
 */
#include "core/Orvo_Einheiten.h"

#include "core/Ob_IniFiles.h"
#include "core/Ob_Strings.h"

const QString kStueckgutVorgabe = QStringLiteral("ST,STK,ST.,STÜCK,SACK,KISTE,PACK,KARTON,SCHACHTEL");

QString LeseStueckgut(tOb_MemIniFile &ini)
{
    return ini.ReadString(QStringLiteral("Lager"), QStringLiteral("Stueckgut"), kStueckgutVorgabe);
}

EinheitenListe::EinheitenListe(const QString &text) : m_text(text)
{
    for (const QString &item : Items(text, QStringLiteral(",")))
        m_items.insert(item.trimmed().toCaseFolded());
}

bool EinheitenListe::Enthaelt(const QString &einheit) const
{
    // The query is normalised the same way as the stored items, so " stk" matches the item "STK".
    return m_items.contains(einheit.trimmed().toCaseFolded());
}
