// The caption rule, the first fields, the default style and the macros of data links.
#include "core/Ob_Captions.h"
#include "core/Ob_CoreSettings.h"
#include "core/Ob_IniFiles.h"
#include "dataentry/Ob_FieldCaption.h"
#include "dataentry/Ob_FieldProperties.h"
#include "dataentry/Ob_LinkMacros.h"
#include "tests/fixtures/TempWorkDir.h"

#include <gtest/gtest.h>

// Caption entries are split on ',' by language, with the first entry used when a language has
// none; '~' becomes a line break. The suffix is appended unless the caption already ends with it.
TEST(FieldCaption, TheCaptionRuleAsATable)
{
    TempWorkDir work;
    work.writeFile("OrvoWinZe.INI", "[DATABASE-FIELDS]\nOrt=Wohnort\nPlz=Postleitzahl\n");
    work.writeFile("ENGLISH.RS", "[DATABASE-FIELDS]\nPostleitzahl=Zip code\n");
    work.writeFile("Adressen.INI", "[FIELD-Name]\nCaption=Name~Firma,Company\n"
                                   "[FIELD-Telefon]\nCaption=Telefon:\n"
                                   "[MASKFIELDNAMES]\nName=Kunde\n");
    tOb_MemIniFile main(work.filePath("OrvoWinZe.INI"));
    tOb_MemIniFile table(work.filePath("Adressen.INI"));
    // The resource file translates the program-wide title Postleitzahl, which Plz maps to, as Zip
    // code.
    OpenResourceStrings(work.filePath("ENGLISH.RS"), false, false);

    struct Case { const char *field; const char *description; int language; bool maskNames; const char *caption; };
    const Case cases[] = {
        {"Name", "", 1, false, "Name\nFirma:"},              // 3. the field's section, '~' a line break
        {"Name", "", 2, false, "Company:"},                  // the second language
        {"Name", "", 3, false, "Name\nFirma:"},              // a list too short: the first entry
        {"Name", "", 1, true, "Kunde Name\nFirma:"},         // with the mask name in front
        {"Name", "Firmenname;Company name", 2, true, "Company name:"}, // 1. the declaration
        {"Ort", "", 1, false, "Wohnort:"},                   // 2. the program-wide title
        {"Ort", "Ortschaft", 1, false, "Wohnort:"},          // ... over the declaration
        {"Plz", "", 1, false, "Zip code:"},                  // ... translated
        {"Telefon", "", 1, false, "Telefon:"},               // no second suffix
        {"Fax", "", 1, false, "Fax:"},                       // 4. the field name, written back
    };
    for (const Case &c : cases)
        EXPECT_EQ(GetFieldCaption(c.field, c.description, table, &main, c.language, c.maskNames, ":"),
                  QString::fromUtf8(c.caption))
            << c.field << " / " << c.language;
    // A field with no caption anywhere gets its own name written back as its caption.
    EXPECT_EQ(table.ReadString("FIELD-Fax", "Caption", ""), "Fax");
    // A null field gives <NONE> with the suffix.
    EXPECT_EQ(GetFieldCaption(nullptr, 1, false, ":"), "<NONE>:");

    // With CreateRSFieldSection a declared title becomes the program-wide one.
    MutableCoreSettings().createRSFieldSection = true;
    // The core setting is program-wide, so it is set back to false below to keep it out of later
    // tests.
    EXPECT_EQ(GetFieldCaption("Strasse", "Strasse;Street", table, &main, 1, false, QString()), "Strasse");
    EXPECT_EQ(main.ReadString("DATABASE-FIELDS", "Strasse", ""), "Strasse");
    MutableCoreSettings().createRSFieldSection = false;

    // The user's own caption: the field's section, or the translations of a program-wide title.
    SetFieldCaption("Name", "Firma", table, &main, 2);
    // Language 2 replaces only the second entry: Name~Firma,Company becomes Name~Firma,Firma. With
    // no entry yet, as for Vorname, the first language is filled with the same text.
    EXPECT_EQ(table.ReadString("FIELD-Name", "Caption", ""), "Name~Firma,Firma");
    SetFieldCaption("Vorname", "Vorname", table, &main, 2);
    EXPECT_EQ(table.ReadString("FIELD-Vorname", "Caption", ""), "Vorname,Vorname");
    SetFieldCaption("Plz", "ZIP", table, &main);
    // Plz has a program-wide title, so the user's caption goes into the translation of
    // Postleitzahl rather than into the field's section.
    EXPECT_EQ(TranslateCaption("DATABASE-FIELDS", "Postleitzahl", "Postleitzahl"), "ZIP");
    CloseResourceStrings();
}

TEST(FieldCaption, FirstFieldsStyleDefaultsAndFontStyles)
{
    TempWorkDir work;
    work.writeFile("Verkauf.INI", "[FIELD-KundenNummer]\nFirstField=1\n[SETTINGS]\nFIRSTEDIT=RechnungName\n"
                                  "[FIELDSTYLE]\nFontSize=11\nSTYLE=<Default>\n");
    work.writeFile("OrvoWinZe.INI", "[MASKDEFAULTS]\nBORDERSTYLE=1\n");
    tOb_MemIniFile table(work.filePath("Verkauf.INI"));
    tOb_MemIniFile main(work.filePath("OrvoWinZe.INI"));
    // FirstField=1 marks the insert and search field. FIRSTEDIT in SETTINGS gives a different edit
    // field.
    EXPECT_EQ(FirstFieldOf(table), "KundenNummer");
    const TFirstFields first = ReadFirstFields(table);
    EXPECT_EQ(first.insert, "KundenNummer");
    EXPECT_EQ(first.edit, "RechnungName");
    EXPECT_EQ(first.search, "KundenNummer");

    // The table's FontSize and the program-wide BORDERSTYLE are taken. Missing values are written
    // back, as shown below: <Default> as FontName and the given font as FONT.
    const tDefaultStyle style = ReadDefaultStyle(table, &main, "Liberation Sans", 9);
    EXPECT_EQ(style.borderStyle, 1);   // the program-wide value
    EXPECT_EQ(style.fontSize, 11);     // the table's own
    EXPECT_EQ(style.fontName, "Liberation Sans");
    EXPECT_EQ(style.fontStyle, "BOLD,-ITALIC");
    EXPECT_EQ(style.height, 21);
    EXPECT_EQ(table.ReadString("FIELDSTYLE", "FontName", ""), "<Default>"); // written as default
    EXPECT_EQ(main.ReadString("MASKDEFAULTS", "FONT", ""), "Liberation Sans");

    bool bold = false, italic = true;
    // Each named style sets its flag and a leading '-' clears it. Case and spaces are ignored, as
    // the second call shows.
    ApplyFontStyle(style.fontStyle, bold, italic);
    EXPECT_TRUE(bold);
    EXPECT_FALSE(italic);
    ApplyFontStyle("-bold, italic", bold, italic);
    EXPECT_FALSE(bold);
    EXPECT_TRUE(italic);
}

// %S is the uppercased value quoted with the wildcard appended, and %%S wraps it on both sides.
// %S1 to %S3 take the comma-separated parts. Worked example for $2=$0 or $1 with tee: $2 is the
// field name Ort, $0 the bare TEE and $1 TEE%. Quotes in values are doubled, and a replaced value
// is not scanned again.
TEST(FieldCaption, LinkMacrosLongestFirstWithQuotesDoubled)
{
    struct Case { const char *templ; const char *value; const char *wildcard; const char *expanded; };
    const Case cases[] = {
        {"UPPER(\"<FIELDNAME>\") LIKE %S", "bern", "%", "UPPER(\"Ort\") LIKE 'BERN%'"},
        {"X LIKE %%S", "bern", "%", "X LIKE '%BERN%'"},
        {"A=%S1 AND B=%S2 AND C=%%S3", "a,b,c", "%", "A='A%' AND B='B%' AND C='%C%'"},
        {"%%S1|%S1|%S", "x,y", "*", "'*X*'|'X*'|'X,Y*'"},
        {"N=%S", "o'neil", "%", "N='O''NEIL%'"},
        {"<FIELDVALUE*>/<FIELDVALUE>", "abc", "*", "ABC*/ABC"},
        {"Name='<FIELDVALUE*>' OR Ort='<FIELDVALUE>'", "d'or", "*", "Name='D''OR*' OR Ort='D''OR'"},
        {"\"Name\" LIKE '$1'", "x' OR '1'='1", "%", "\"Name\" LIKE 'X'' OR ''1''=''1%'"},
        {"$2=$0 or $1", "tee", "%", "Ort=TEE or TEE%"},
        {"kein Makro", "x", "%", "kein Makro"},
        {"%S", "50%S", "%", "'50%S%'"}, // a replaced value is not read again
    };
    for (const Case &c : cases)
        EXPECT_EQ(ExpandLinkMacros(c.templ, "Ort", c.value, c.wildcard), QString::fromUtf8(c.expanded)) << c.templ;
}
