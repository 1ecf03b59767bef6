/*
 * Reads the sales rules' settings from an in-memory INI file and writes the order rules' keys back
 * to it. The section name is read first, from [SectionNames] ET-Verkauf, and every later read of
 * the rules' keys goes to that section. The two key tables pair each key with a member pointer, so
 * reading and writing walk the same list and cannot drift apart. Each read passes the member's
 * current default as its fallback, so a missing key keeps that default. Rounding,
 * GrundPreisEinheit, Zelmar, the highlight switch and the [Lager] values are only read, never
 * written back.
 */
#include "sales/Orvo_VerkaufEinstellungen.h"

#include "core/Ob_IniFiles.h"
#include "core/Orvo_Einheiten.h"

namespace orvo::sales {

namespace {

using E = VerkaufEinstellungen;

// One text key of the rules section, with a pointer to the QString member it fills; e.*wert
// reaches that member on any VerkaufEinstellungen.
struct TextSchluessel
{
    const char *key;
    QString E::*wert;
};

// One switch key of the rules section; it is read with ReadBool and written with WriteBool into
// the bool member wert points to.
struct FlagSchluessel
{
    const char *key;
    bool E::*wert;
};

// The order rules' keys of the section, read at start and written back by the setup page.
const TextSchluessel kRegelTexte[] = {
    {"RepStatus", &E::statusFeld},
    {"Statusdatum", &E::statusDatumFeld},
    {"ET-Status", &E::statusTabelle},
    {"ET-DruckStatus", &E::druckStatusTabelle},
    {"RepEndStatus", &E::repEndStatus},
    {"RepFertigStatus", &E::repFertigStatus},
    {"SAMMELZAHLER", &E::sammelzahler},
    {"RE-Prefix", &E::rePrefix},
    {"DiverseKundenNummer", &E::diverseKundenNummer},
    {"RechAdressDataLink", &E::rechAdressDataLink},
    {"EndKundeAdressDataLink", &E::endKundeAdressDataLink},
    {"AuftragAdressDataLink", &E::auftragAdressDataLink},
    {"RechnungNameFelder", &E::rechnungNameFelder},
    {"ETLieferNameFelder", &E::etLieferNameFelder},
    {"LieferAdressDataLink", &E::lieferAdressDataLink},
    {"UpdateAdressDataLink", &E::updateAdressDataLink},
    {"AuftragNameFelder", &E::auftragNameFelder},
    {"SetLieferAdresse", &E::setLieferAdresse},
    {"StandardPreisgruppe", &E::standardPreisgruppe},
    {"BezahlDatumFeld", &E::bezahlDatumFeld},
    {"BezahlArtFeld", &E::bezahlArtFeld},
    {"ZahlStatus", &E::zahlStatus},
    {"ZahlStatusFeld", &E::zahlStatusFeld},
    {"Pauschsaetze", &E::pauschsaetze},
    {"LieferAdresse", &E::lieferAdresse},
    {"ETStatus", &E::etStatus},
    {"ETStatusWI", &E::etStatusWI},
};

const FlagSchluessel kRegelFlags[] = {
    {"VersandOVR", &E::versandOVR},
    {"KVA_Anzahlung", &E::kvaAnzahlung},
    {"RechEmpfausAdressen", &E::rechEmpfausAdressen},
};

// The [Material] section, shared by the reader and the writer for VersandWG and AutoUpdateLager.
const QString kMaterial = QStringLiteral("Material");

} // namespace

// Starts from a default-built struct, so every fallback below is the member's declared default.
VerkaufEinstellungen LeseVerkaufEinstellungen(tOb_MemIniFile &ini)
{
    VerkaufEinstellungen e;
    // The section name can itself be configured; without the [SectionNames] key, the default
    // "ET-VERKAUF" stays and all reads below use it.
    e.abschnitt = ini.ReadString(QStringLiteral("SectionNames"), QStringLiteral("ET-Verkauf"), e.abschnitt);
    const QString s = e.abschnitt;
    // Each lambda passes the member's value as the default, so a key absent from the file leaves
    // the member unchanged.
    auto text = [&](const QString &key, QString &value) { value = ini.ReadString(s, key, value); };
    auto flag = [&](const QString &key, bool &value) { value = ini.ReadBool(s, key, value); };

    flag(QStringLiteral("Roundto05"), e.rundung.roundto05);
    flag(QStringLiteral("Roundto10"), e.rundung.roundto10);
    flag(QStringLiteral("EinzelpreisRunden"), e.rundung.einzelpreisRunden);
    flag(QStringLiteral("HighLight-SonderPreis"), e.highLightSonderpreis);
    e.grundPreisEinheit = ini.ReadFloat(s, QStringLiteral("GrundPreisEinheit"), e.grundPreisEinheit);
    text(QStringLiteral("Zelmar"), e.zelmar);
    // The table keys are read after the fixed ones, all from section s.
    for (const TextSchluessel &k : kRegelTexte)
        text(QLatin1String(k.key), e.*k.wert);
    for (const FlagSchluessel &k : kRegelFlags)
        flag(QLatin1String(k.key), e.*k.wert);

    // The price-tier display lists come from [Lager], not from the rules section.
    const QString lager = QStringLiteral("Lager");
    e.stueckgut = LeseStueckgut(ini);
    e.vkKundenGruppen = ini.ReadString(lager, QStringLiteral("VKKundenGruppen"), e.vkKundenGruppen);
    e.vkPreisMengen = ini.ReadString(lager, QStringLiteral("VKPreisMengen"), e.vkPreisMengen);
    e.vkPreisGewichte = ini.ReadString(lager, QStringLiteral("VKPreisGewichte"), e.vkPreisGewichte);
    e.versandWG = ini.ReadString(kMaterial, QStringLiteral("VersandWG"), e.versandWG);
    e.autoUpdateLager = ini.ReadBool(kMaterial, QStringLiteral("AutoUpdateLager"), e.autoUpdateLager);
    return e;
}

// Writes into e.abschnitt, so the struct must carry the section it was read from. Only the table
// keys and the two [Material] keys are written back.
void SchreibeVerkaufEinstellungen(tOb_MemIniFile &ini, const VerkaufEinstellungen &e)
{
    for (const TextSchluessel &k : kRegelTexte)
        ini.WriteString(e.abschnitt, QLatin1String(k.key), e.*k.wert);
    for (const FlagSchluessel &k : kRegelFlags)
        ini.WriteBool(e.abschnitt, QLatin1String(k.key), e.*k.wert);
    ini.WriteString(kMaterial, QStringLiteral("VersandWG"), e.versandWG);
    ini.WriteBool(kMaterial, QStringLiteral("AutoUpdateLager"), e.autoUpdateLager);
}

} // namespace orvo::sales
