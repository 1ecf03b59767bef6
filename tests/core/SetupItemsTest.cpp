// The topic tree of the settings ([SETUPITEMS]) and the main window's page list
// ([DEFAULT] TABSHEETS / TABSHEETORDER).
#include "ConfigTestSupport.h"
#include "core/Ob_IniFiles.h"
#include "core/Ob_PageOrder.h"
#include "core/Ob_SetupItems.h"

namespace {

class SetupItems : public WorkFolderTest
{
};

} // namespace

TEST(SetupItemGrammar, ItemsAsATable)
{
    // Besides the parse result, each row gives the depth, caption, tag and three image indexes,
    // with -1 for a number that is not given.
    struct Case { const char *text; bool parsed; int depth; const char *caption; int tag, image, selected, state; };
    // Leading plus signs give the depth and are trimmed with the blanks. The numbers in round or
    // curly brackets are split at backslashes, and a missing selected or state index copies the
    // image index, so "+Allgemeines(100\\4)" gives tag 100 and 4 for all three indexes. Text that
    // is not a number leaves -1, and a blank-only line does not parse.
    const Case cases[] = {
        {"Grundeinstellung(0\\0\\0\\-1)", true, 0, "Grundeinstellung", 0, 0, 0, -1},
        {"+Allgemeines(100\\4)", true, 1, "Allgemeines", 100, 4, 4, 4},
        {" ++ Web-Shop {1040\\4\\5} ", true, 2, "Web-Shop", 1040, 4, 5, 4},
        {"+Ohne Seite(-1\\4)", true, 1, "Ohne Seite", -1, 4, 4, 4},
        {"+Ohne Zahlen", true, 1, "Ohne Zahlen", -1, -1, -1, -1},
        {"+Nur Tag(7)", true, 1, "Nur Tag", 7, -1, -1, -1},
        {"+Unsinn(x\\y)", true, 1, "Unsinn", -1, -1, -1, -1},
        {"   ", false, 0, "", -1, -1, -1, -1},
    };
    for (const Case &c : cases) {
        TSetupItem item;
        // ASSERT stops the test on a wrong parse result, because the field checks below would mean
        // nothing for such an item.
        ASSERT_EQ(ParseSetupItem(c.text, item), c.parsed) << c.text;
        if (!c.parsed)
            continue;
        EXPECT_EQ(item.depth, c.depth) << c.text;
        EXPECT_EQ(item.caption, QString::fromUtf8(c.caption)) << c.text;
        EXPECT_EQ(item.tag, c.tag) << c.text;
        EXPECT_EQ(item.imageIndex, c.image) << c.text;
        EXPECT_EQ(item.selectedIndex, c.selected) << c.text;
        EXPECT_EQ(item.stateIndex, c.state) << c.text;
    }
    // The built-in first line splits into seven items.
    EXPECT_EQ(ParseSetupItemLine(kDefaultSetupItem1).size(), 7);
}

TEST_F(SetupItems, LinesInFileOrderWithoutCommentedOnes)
{
    // Lines starting with // or ; are skipped, and the trailing "; note" must not become part of
    // the caption D.
    writeFile("OrvoWinZe.INI", "[SETUPITEMS]\n"
                               "ITEM1=A(0\\0\\0\\-1),+B(100\\4)\n"
                               "//ITEM9=Alt(0),+Weg(5)\n"
                               ";ITEM8=Auch(6)\n"
                               "ITEM2=C(0\\0\\0\\-1),+D(1010\\4) ; note\n");
    tOb_MemIniFile ini(path("OrvoWinZe.INI"));
    QStringList captions;
    for (const TSetupItem &item : ReadSetupItems(ini))
        captions << item.caption;
    // The items of all remaining lines are flattened into one list in file order.
    EXPECT_EQ(captions, QStringList({"A", "B", "C", "D"}));
}

TEST_F(SetupItems, RegisteredItemsAreAppendedOnceAndTheDefaultItem1Restored)
{
    writeFile("OrvoWinZe.INI", "[SETUPITEMS]\nITEM1=Eigenes(0\\0\\0\\-1)\n");
    tOb_MemIniFile ini(path("OrvoWinZe.INI"));
    // ITEM2 does not exist yet, so its line starts from kDefaultSetupItem2, which yields the
    // "OrvoWin(0\\0\\0\\-1)" prefix in the expected result, and the item is appended to it.
    AddSetupItem(ini, "ITEM2", "+Allgemeines(1010\\4)", kDefaultSetupItem2);
    AddSetupItem(ini, "ITEM2", "+allgemeines(1010\\4)", kDefaultSetupItem2); // same item, other case
    AddSetupItem(ini, "ITEM2", "+Web-Shop(1040\\4)", kDefaultSetupItem2);
    EXPECT_EQ(ini.ReadString("SETUPITEMS", "ITEM2", ""), "OrvoWin(0\\0\\0\\-1),+Allgemeines(1010\\4),+Web-Shop(1040\\4)");

    // ITEM1 held only the firm's own line, which is replaced by kDefaultSetupItem1.
    RestoreDefaultSetupItem1(ini);
    EXPECT_EQ(ini.ReadString("SETUPITEMS", "ITEM1", ""), kDefaultSetupItem1);
    // A line that begins with the default keeps what a firm added behind it.
    ini.WriteString("SETUPITEMS", "ITEM1", kDefaultSetupItem1 + ",+Verkauf(1000\\4)");
    RestoreDefaultSetupItem1(ini);
    EXPECT_TRUE(ini.ReadString("SETUPITEMS", "ITEM1", "").endsWith("+Verkauf(1000\\4)"));
}

TEST(PageOrder, ItemsAndTheSalesPageOfTheDefault)
{
    // Items are trimmed and empty ones dropped. A missing code or one that is not a number gives
    // 0, and only the last colon separates name from code, so "Mit:Doppel:30" becomes the name
    // "Mit:Doppel" with code 30.
    const QList<TPageOrderItem> items = ParsePageOrder(" Aufträge:20 ,, Lager:40,Ohne,Falsch:x,Mit:Doppel:30");
    ASSERT_EQ(items.size(), 5);
    EXPECT_EQ(items.at(0).name, "Aufträge");
    EXPECT_EQ(items.at(1).code, 40);
    EXPECT_EQ(items.at(2).code, 0);
    EXPECT_EQ(items.at(3).code, 0);
    EXPECT_EQ(items.at(4).name, "Mit:Doppel");
    EXPECT_EQ(items.at(4).code, 30);
    // Writing back joins the items with commas and no blanks.
    EXPECT_EQ(PageOrderText(ParsePageOrder("A:1, B:2")), "A:1,B:2");

    // The sales page is appended only when no item has code 90, whatever that item is called, so
    // "Verkauf:90" prevents it.
    EXPECT_EQ(WithSalesPage("Lager:40"), "Lager:40,ET-VERKAUF:90");
    EXPECT_EQ(WithSalesPage("Verkauf:90,Lager:40"), "Verkauf:90,Lager:40");
    EXPECT_EQ(WithSalesPage(""), "ET-VERKAUF:90");
}

TEST_F(SetupItems, ThePageOrderStartsAsTheTabSheetsWithTheSalesPage)
{
    writeFile("OrvoWinZe.INI", "[DEFAULT]\nTABSHEETS=Lager:40,Adressen:30\n");
    tOb_MemIniFile ini(path("OrvoWinZe.INI"));
    // With false the order is only computed: the stored TABSHEETORDER stays absent, as the next
    // line checks.
    EXPECT_EQ(ReadMainPageOrder(ini, false), "Lager:40,Adressen:30,ET-VERKAUF:90");
    EXPECT_FALSE(ini.ValueExists("DEFAULT", "TABSHEETORDER")); // only looked at
    // The default call gives the same text, and TABSHEETS keeps the firm's value without the sales
    // page.
    EXPECT_EQ(ReadMainPageOrder(ini), "Lager:40,Adressen:30,ET-VERKAUF:90");
    EXPECT_EQ(ini.ReadString("DEFAULT", "TABSHEETS", ""), "Lager:40,Adressen:30"); // as the firm wrote it

    // A file with no DEFAULT section falls back to kDefaultTabSheets and also writes it into
    // TABSHEETS.
    tOb_MemIniFile fresh(path("Neu.INI"));
    EXPECT_EQ(ReadMainPageOrder(fresh), kDefaultTabSheets + ",ET-VERKAUF:90");
    EXPECT_EQ(fresh.ReadString("DEFAULT", "TABSHEETS", ""), kDefaultTabSheets);
    // A stored order is the order, also without the sales page.
    fresh.WriteString("DEFAULT", "TABSHEETORDER", "Adressen:30");
    EXPECT_EQ(ReadMainPageOrder(fresh), "Adressen:30");
}
