// The sales settings: the settled defaults are written into a configuration that lacks them,
// present values are kept.
#include "core/Ob_IniFiles.h"
#include "sales/Orvo_VerkaufEinstellungen.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace orvo::sales;

// With an empty configuration the reader returns the settled defaults and also writes each of them
// back, so a second read finds them stored.
TEST(VerkaufEinstellungen, DefaultsAreWrittenBackAndValuesKept)
{
    QTemporaryDir dir;
    // The configuration file lives in a fresh temporary directory, so it starts without any
    // section or key.
    tOb_MemIniFile ini(dir.filePath("OrvoWinZe.INI"));
    const VerkaufEinstellungen e = LeseVerkaufEinstellungen(ini);
    EXPECT_TRUE(e.rundung.einzelpreisRunden);
    EXPECT_TRUE(e.highLightSonderpreis);
    EXPECT_EQ(e.statusTabelle, "Verkauf-Status");
    EXPECT_EQ(e.druckStatusTabelle, "Verkauf-DruckStatus");
    EXPECT_EQ(e.stueckgut, kStueckgutVorgabe);
    // The written-back keys are found under "ET-VERKAUF" and "et-verkauf" alike, so section names
    // are matched without regard to case. Booleans are stored as "1" and "0".
    EXPECT_EQ(ini.ReadString("ET-VERKAUF", "EinzelpreisRunden", ""), "1");
    EXPECT_EQ(ini.ReadString("et-verkauf", "HighLight-SonderPreis", ""), "1");
    EXPECT_EQ(ini.ReadString("Lager", "Stueckgut", ""), kStueckgutVorgabe);

    // Only Roundto10 is set here, so roundto05 keeps its default of true. Present values win over
    // the defaults, as the second read shows.
    ini.WriteString("ET-Verkauf", "Roundto10", "0");
    ini.WriteString("ET-Verkauf", "EinzelpreisRunden", "0");
    ini.WriteString("Lager", "Stueckgut", "Dose,Beutel");
    const VerkaufEinstellungen f = LeseVerkaufEinstellungen(ini);
    EXPECT_FALSE(f.rundung.roundto10);
    EXPECT_TRUE(f.rundung.roundto05);
    EXPECT_FALSE(f.rundung.einzelpreisRunden);
    EXPECT_EQ(f.stueckgut, "Dose,Beutel");
}

// The section for the order rules is not fixed: the key "ET-Verkauf" under "SectionNames" names
// it, here "VK-REGELN".
TEST(VerkaufEinstellungen, OrderRulesAreSavedUnderTheirKeysInTheConfiguredSection)
{
    QTemporaryDir dir;
    tOb_MemIniFile ini(dir.filePath("OrvoWinZe.INI"));
    ini.WriteString("SectionNames", "ET-Verkauf", "VK-REGELN");
    VerkaufEinstellungen e = LeseVerkaufEinstellungen(ini);
    EXPECT_EQ(e.abschnitt, "VK-REGELN");
    EXPECT_EQ(e.statusFeld, "REPSTATUS");
    EXPECT_EQ(e.etLieferNameFelder, "LieferKundenNr,LieferName,LieferName2,LieferStrasse,Lieferort,LieferTelefon,LieferFax,"
                                    "LieferEMail, ,");
    EXPECT_TRUE(e.autoUpdateLager);
    e.repEndStatus = "RE,SA";
    e.diverseKundenNummer = "9999";
    e.kvaAnzahlung = true;
    e.versandWG = "Porto";
    e.autoUpdateLager = false;
    // RepEndStatus and KVA_Anzahlung go into the configured section, but AutoUpdateLager is always
    // stored under "Material". The second read proves the round trip for every changed field.
    SchreibeVerkaufEinstellungen(ini, e);
    EXPECT_EQ(ini.ReadString("vk-regeln", "RepEndStatus", ""), "RE,SA");
    EXPECT_EQ(ini.ReadString("VK-REGELN", "KVA_Anzahlung", ""), "1");
    EXPECT_EQ(ini.ReadString("Material", "AutoUpdateLager", ""), "0");
    const VerkaufEinstellungen f = LeseVerkaufEinstellungen(ini);
    EXPECT_EQ(f.repEndStatus, "RE,SA");
    EXPECT_EQ(f.diverseKundenNummer, "9999");
    EXPECT_TRUE(f.kvaAnzahlung);
    EXPECT_EQ(f.versandWG, "Porto");
    EXPECT_FALSE(f.autoUpdateLager);
}
