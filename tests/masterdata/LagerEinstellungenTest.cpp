// The stock settings: settled defaults are written back, present values kept.
#include "core/Ob_IniFiles.h"
#include "masterdata/Orvo_LagerEinstellungen.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace orvo::masterdata;

TEST(LagerEinstellungen, DefaultsAreWrittenBackAndValuesKept)
{
    QTemporaryDir dir;
    tOb_MemIniFile ini(dir.filePath("OrvoWinZe.INI"));
    // The stale value stored under this key is expected to be replaced by kBerechnePreise on the
    // next read, unlike the other keys, whose present values survive.
    ini.WriteString("LAGER", "BerechnePreise", "Alt");
    const LagerEinstellungen e = LeseLagerEinstellungen(ini);
    EXPECT_TRUE(e.zugangStayOnTop);
    EXPECT_TRUE(e.keineBestandsfuehrung);
    EXPECT_EQ(e.stueckgut, "ST,STK,ST.,STÜCK,SACK,KISTE,PACK,KARTON,SCHACHTEL");
    EXPECT_EQ(ini.ReadString("Lager", "ZugangStayonTop", ""), "1");
    EXPECT_EQ(ini.ReadString("Lager", "Stueckgut", ""), e.stueckgut);
    EXPECT_EQ(ini.ReadString("Lager", "BerechnePreise", ""), kBerechnePreise); // written at every start

    // Both keys now hold "0", so the second read must return what is stored rather than bringing
    // back the defaults the first read wrote.
    ini.WriteString("Lager", "ZugangStayonTop", "0");
    ini.WriteString("Lager", "keineBestandsführung", "0");
    const LagerEinstellungen f = LeseLagerEinstellungen(ini);
    EXPECT_FALSE(f.zugangStayOnTop);
    EXPECT_FALSE(f.keineBestandsfuehrung);
}
