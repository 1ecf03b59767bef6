#include "sales/Orvo_VerkaufEinstellungen.h"

#include "core/Ob_IniFiles.h"
#include "core/Orvo_Einheiten.h"

namespace orvo::sales {

VerkaufEinstellungen LeseVerkaufEinstellungen(tOb_MemIniFile &ini)
{
    VerkaufEinstellungen e;
    e.abschnitt = ini.ReadString(QStringLiteral("SectionNames"), QStringLiteral("ET-Verkauf"), e.abschnitt);
    const QString s = e.abschnitt;
    auto text = [&](const QString &key, QString &value) { value = ini.ReadString(s, key, value); };
    auto flag = [&](const QString &key, bool &value) { value = ini.ReadBool(s, key, value); };

    flag(QStringLiteral("Roundto05"), e.rundung.roundto05);
    flag(QStringLiteral("Roundto10"), e.rundung.roundto10);
    flag(QStringLiteral("EinzelpreisRunden"), e.rundung.einzelpreisRunden);
    flag(QStringLiteral("HighLight-SonderPreis"), e.highLightSonderpreis);
    e.grundPreisEinheit = ini.ReadFloat(s, QStringLiteral("GrundPreisEinheit"), e.grundPreisEinheit);
    text(QStringLiteral("Zelmar"), e.zelmar);
    text(QStringLiteral("RepEndStatus"), e.repEndStatus);
    text(QStringLiteral("RepFertigStatus"), e.repFertigStatus);
    text(QStringLiteral("ETStatus"), e.etStatus);
    text(QStringLiteral("SAMMELZAHLER"), e.sammelzahler);
    text(QStringLiteral("ZahlStatus"), e.zahlStatus);
    text(QStringLiteral("StandardPreisgruppe"), e.standardPreisgruppe);
    text(QStringLiteral("ET-Status"), e.statusTabelle);
    text(QStringLiteral("ET-DruckStatus"), e.druckStatusTabelle);

    const QString lager = QStringLiteral("Lager");
    e.stueckgut = LeseStueckgut(ini);
    e.vkKundenGruppen = ini.ReadString(lager, QStringLiteral("VKKundenGruppen"), e.vkKundenGruppen);
    e.vkPreisMengen = ini.ReadString(lager, QStringLiteral("VKPreisMengen"), e.vkPreisMengen);
    e.vkPreisGewichte = ini.ReadString(lager, QStringLiteral("VKPreisGewichte"), e.vkPreisGewichte);
    e.versandWG = ini.ReadString(QStringLiteral("Material"), QStringLiteral("VersandWG"), e.versandWG);
    return e;
}

} // namespace orvo::sales
