// Field properties from a table's settings file and the rules of masks and value lists.
#include "core/Ob_IniFiles.h"
#include "core/Ob_SettingCodec.h"
#include "dataentry/Ob_FieldProperties.h"
#include "dataentry/Ob_PictureMask.h"
#include "tests/fixtures/TempWorkDir.h"

#include <gtest/gtest.h>

// Reading the two FIELD sections and a field that has none must leave NeedsSaving false, so
// lookups never add keys or defaults to the in-memory file.
TEST(FieldProperties, ReadFromTheFieldsSectionWithoutWritingAnything)
{
    TempWorkDir work;
    // The file is written as Latin-1 bytes. The password is stored through EncodeSetting, so the
    // check on name.password shows that ReadFieldProperties decodes it. The hint keeps its comma
    // because it is a single value.
    work.writeFile("Adressen.INI", ("[FIELD-Name]\n"
                                    "Caption=Name:,Nom:\n"
                                    "Height=24\n"
                                    "ReadOnly=1\n"
                                    "Visible=0\n"
                                    "TabStop=0\n"
                                    "Hint=Firmenname,wie auf der Rechnung\n"
                                    "PictureMask=!XXXXXXXXX\n"
                                    "InvisibleStations=2,5\n"
                                    "Password=" + EncodeSetting("geheim") + "\n"
                                    "[FIELD-Ort]\n"
                                    "Caption=Wohn~ort\n").toLatin1());
    tOb_MemIniFile settings(work.filePath("Adressen.INI"));
    // "name" is looked up against the section FIELD-Name, so the match ignores case, and dataField
    // keeps the spelling passed in. Language 2 picks the second part of "Name:,Nom:", and the
    // expected "Nom" shows that a trailing colon is dropped.
    const TObFieldProperties name = ReadFieldProperties(settings, "name", 2);
    EXPECT_TRUE(name.inUse);
    EXPECT_EQ(name.dataField, "name");
    EXPECT_EQ(name.caption, "Nom");
    EXPECT_EQ(name.height, 24);
    EXPECT_EQ(name.width, -1); // not set: the control keeps its own
    EXPECT_TRUE(name.readOnly);
    EXPECT_FALSE(name.visible);
    EXPECT_FALSE(name.tabStop);
    // ConfirmChange is absent from the section, so it stays false.
    EXPECT_FALSE(name.confirmChange);
    EXPECT_EQ(name.pictureMask, "!XXXXXXXXX");
    EXPECT_EQ(name.password, "geheim");
    EXPECT_EQ(name.invisibleStations, "2,5");

    // A "~" in a caption becomes a line break: "Wohn~ort" gives "Wohn\nort". A caption with one
    // part serves the default language.
    EXPECT_EQ(ReadFieldProperties(settings, "Ort").caption, "Wohn\nort");
    // With no FIELD-PLZ section the field is not in use, yet visible and tabStop stay true, so an
    // unconfigured field still shows and takes focus.
    const TObFieldProperties unknown = ReadFieldProperties(settings, "PLZ");
    EXPECT_FALSE(unknown.inUse);
    EXPECT_TRUE(unknown.visible);
    EXPECT_TRUE(unknown.tabStop);
    EXPECT_FALSE(settings.NeedsSaving());
}

TEST(FieldProperties, CaptionsMasksAndValueLists)
{
    // Language numbers count from 1. A number past the last comma part falls back to the first
    // part, and an empty caption gives an empty string.
    EXPECT_EQ(CaptionForLanguage("Kunde,Client", 1), "Kunde");
    EXPECT_EQ(CaptionForLanguage("Kunde,Client", 2), "Client");
    EXPECT_EQ(CaptionForLanguage("Kunde", 3), "Kunde");
    EXPECT_EQ(CaptionForLanguage("", 1), "");

    struct Mask
    {
        const char *mask;
        int length;
        const char *fitted;
    };
    // Each case traces FitPictureMask. Ten X cut to length 5 give "XXXXX". "!X" padded to 5
    // repeats its last character to give "!XXXX". Length 0 leaves the mask as it is, an empty mask
    // stays empty, and "LL" already fits length 2.
    for (const Mask &m : {Mask{"XXXXXXXXXX", 5, "XXXXX"}, Mask{"!X", 5, "!XXXX"}, Mask{"!X", 0, "!X"}, Mask{"", 5, ""},
                          Mask{"LL", 2, "LL"}})
        EXPECT_EQ(FitPictureMask(m.mask, m.length), m.fitted) << m.mask << " / " << m.length;

    // Entries are trimmed, and the empty entry and the bare "[]" are dropped. The one bracketed
    // entry loses its brackets and its position, 1, becomes defaultIndex. With no brackets ("a,b")
    // the index is -1.
    const TInputDefaults kinds = ParseInputDefaults("Rechnung, [Vorauskasse] ,Nachnahme,,[]");
    EXPECT_EQ(kinds.entries, QStringList({"Rechnung", "Vorauskasse", "Nachnahme"}));
    EXPECT_EQ(kinds.defaultIndex, 1);
    EXPECT_EQ(ParseInputDefaults("a,b").defaultIndex, -1);
    // Only the part before "~=" is kept, trimmed and without brackets: " [R] ~= ..." gives "R".
    // Text without "~=" is returned unchanged.
    EXPECT_EQ(InputDefaultValue(" [R] ~= Rechnung mit Einzahlungsschein"), "R");
    EXPECT_EQ(InputDefaultValue("Bar"), "Bar");
}
