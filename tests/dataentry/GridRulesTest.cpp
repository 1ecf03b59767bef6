// The grid's rules without a window: layout texts and their older form, column formats, the
// statements a title click builds and the key field of a table.
#include "dataentry/Ob_GridColumnFormat.h"
#include "dataentry/Ob_GridLayout.h"
#include "dataentry/Ob_GridSort.h"

#include <gtest/gtest.h>

using orvo::db::FieldKind;

namespace {

// The layout text " Name:120, Ort ,Umsatz:x,:40," yields three columns: blanks around each entry
// are trimmed, the entry with an empty field name (":40") and the empty entry after the last comma
// are dropped, and a column without a width gets -1.
TEST(GridLayout, TextsAndTheOlderDefaultLine)
{
    const QList<TGridLayoutColumn> columns = ParseGridLayout(" Name:120, Ort ,Umsatz:x,:40,");
    ASSERT_EQ(columns.size(), 3);
    EXPECT_EQ(columns[0].field, "Name");
    EXPECT_EQ(columns[0].width, 120);
    EXPECT_EQ(columns[1].field, "Ort");
    EXPECT_EQ(columns[1].width, -1);
    EXPECT_EQ(columns[2].width, -1); // a width that is no number counts as none
    // With widths, ":width" is written only for columns whose width is not -1; without widths only
    // the field names remain, joined by commas with no blanks.
    EXPECT_EQ(GridLayoutText(columns, true), "Name:120,Ort,Umsatz");
    EXPECT_EQ(GridLayoutText(columns, false), "Name,Ort,Umsatz");

    // Each case holds the stored default line and line names before migration, both values
    // expected after it, and whether MigrateDefaultLine reports a change.
    struct Case
    {
        QString defaultLine, lineNames, expectedDefault, expectedNames;
        bool changed;
    };
    // A numeric default line becomes "LINEFORM" plus its number, and from "0,1" only the first
    // number is kept. The names become that same text only when they were "Default", so a list
    // such as "Versand,Kasse" stays. A line that is already a name, and "-1", are left as they are
    // and report no change.
    const Case cases[] = {
        {"2", "Default", "LINEFORM2", "LINEFORM2", true},
        {"0,1", "Default", "LINEFORM0", "LINEFORM0", true},
        {"3", "Versand,Kasse", "LINEFORM3", "Versand,Kasse", true},
        {"Versand", "Versand,Kasse", "Versand", "Versand,Kasse", false},
        {"-1", "Default", "-1", "Default", false},
    };
    for (const Case &c : cases) {
        // Copies are taken because MigrateDefaultLine rewrites both strings in place.
        QString defaultLine = c.defaultLine, names = c.lineNames;
        EXPECT_EQ(MigrateDefaultLine(defaultLine, names), c.changed) << c.defaultLine.toStdString();
        EXPECT_EQ(defaultLine, c.expectedDefault);
        EXPECT_EQ(names, c.expectedNames);
    }
}

TEST(GridColumnFormat, PicturesBecomeDisplayFormats)
{
    // These defaults apply when neither the column's own setting nor the picture mask gives a
    // format, and the currency text replaces the symbol of a currency mask.
    TColumnFormatDefaults defaults;
    defaults.shortDate = "dd.mm.yyyy";
    defaults.shortTime = "hh:nn";
    defaults.dateTime = "dd.mm.yyyy hh:nn";
    defaults.currency = "CHF";
    struct Case
    {
        const char *what;
        QString value, mask;
        FieldKind kind;
        bool currency;
        QString display, edit;
        Qt::Alignment alignment;
    };
    // The value is the column's own setting. Its part after "~" sets the alignment ("<" left, "|"
    // centred, ">" right), and "_" before it gives no format of its own. A mask's last integer
    // digit becomes a required 0 and its decimals become 0s, so "##,###.##" turns into
    // "##,##0.00". Numbers align right, text and dates left, and Booleans are centred, unless the
    // setting says otherwise.
    const Case cases[] = {
        // Only '.' is a decimal point; ',' groups thousands.
        {"thousands only", "", "##,###,###", FieldKind::Float, false, "##,###,##0", "##,###,##0", Qt::AlignRight},
        {"two decimals", "", "##,###.##", FieldKind::Float, false, "##,##0.00", "##,##0.00", Qt::AlignRight},
        {"setting wins over the mask", "#.###~<", "##,###.##", FieldKind::Integer, false, "0.000", "0.000", Qt::AlignLeft},
        {"currency symbol of the program", "_", "##,###.## \u20AC", FieldKind::Currency, true, "##,##0.00 CHF", "##,##0.00", Qt::AlignRight},
        {"date default", "", "", FieldKind::Date, false, "dd.mm.yyyy", "dd.mm.yyyy", Qt::AlignLeft},
        {"date from the setting, centred", "dd.mm.yy~|", "", FieldKind::Date, false, "dd.mm.yy", "dd.mm.yy", Qt::AlignHCenter},
        {"time default", "_~>", "", FieldKind::Time, false, "hh:nn", "hh:nn", Qt::AlignRight},
        {"Boolean centred", "", "", FieldKind::Boolean, false, "", "", Qt::AlignHCenter},
        {"text masks shape input only", "", "!XXXXXXXXX", FieldKind::Text, false, "", "", Qt::AlignLeft},
    };
    for (const Case &c : cases) {
        defaults.pictureMask = c.mask;
        // The picture mask reaches ResolveColumnFormat only through the defaults, so it has to be
        // set on them before each call.
        const TColumnFormat format = ResolveColumnFormat(c.value, c.kind, c.currency, defaults);
        EXPECT_EQ(format.displayFormat, c.display) << c.what;
        EXPECT_EQ(format.editFormat, c.edit) << c.what;
        EXPECT_EQ(format.alignment, c.alignment) << c.what;
    }
}

TEST(GridSort, TitleClicksBuildTheOrder)
{
    // Only fields listed in textFields get IGNORE CASE; other fields are sorted without it.
    TSortClick click;
    click.statement = "SELECT * FROM \"Adressen\" WHERE \"Ort\" = 'BERN' ORDER BY \"Name\";";
    click.field = "Ort";
    click.textFields = {"Name", "Ort"};
    // An ascending order turns descending on the clicked column, a second click ascending again.
    TSortResult first = BuildSortStatement(click, QString());
    EXPECT_EQ(first.statement, "SELECT * FROM \"Adressen\" WHERE \"Ort\" = 'BERN' ORDER BY \"Ort\" IGNORE CASE DESC");
    EXPECT_TRUE(first.descending);
    // The statement and accumulatedSort of one result are fed into the next click, so each click
    // starts from the order that is currently shown.
    click.statement = first.statement;
    TSortResult second = BuildSortStatement(click, first.accumulatedSort);
    EXPECT_EQ(second.statement, "SELECT * FROM \"Adressen\" WHERE \"Ort\" = 'BERN' ORDER BY \"Ort\" IGNORE CASE");
    EXPECT_FALSE(second.descending);

    // Ctrl appends a second column instead of replacing the first; numbers keep their case rule off.
    click.statement = second.statement;
    click.field = "Umsatz";
    click.ctrl = true;
    const TSortResult appended = BuildSortStatement(click, second.accumulatedSort);
    // "Umsatz" is not in textFields, so its entry has no IGNORE CASE.
    EXPECT_EQ(appended.statement, "SELECT * FROM \"Adressen\" WHERE \"Ort\" = 'BERN' ORDER BY \"Ort\" IGNORE CASE,\"Umsatz\"");

    // Without Ctrl the table's default order follows the clicked column.
    click = {"SELECT * FROM \"Adressen\"", "Name", false, "Kundennummer", {"Name", "Kundennummer"}};
    // The "Ort" order passed in is discarded because Ctrl is not set, and a statement without
    // ORDER BY gets one.
    EXPECT_EQ(BuildSortStatement(click, "\"Ort\" IGNORE CASE").statement,
              "SELECT * FROM \"Adressen\" ORDER BY \"Name\" IGNORE CASE,\"Kundennummer\"");
}

TEST(GridSort, KeyFieldOfATable)
{
    // With true the key is DatasetID whatever the find text says. Otherwise the name is taken from
    // the :old$ parameter, not from the quoted column ("Artikel Nummer" gives ArtikelNummer).
    // Blanks around "=" and enclosing parentheses do not matter, and an empty find text gives an
    // empty name.
    EXPECT_EQ(GridKeyFieldName(true, "\"Nr\"=:old$Nr"), "DatasetID");
    EXPECT_EQ(GridKeyFieldName(false, "\"Nr\" = :old$Nr"), "Nr");
    EXPECT_EQ(GridKeyFieldName(false, "(\"Artikel Nummer\"=:old$ArtikelNummer)"), "ArtikelNummer");
    EXPECT_EQ(GridKeyFieldName(false, ""), "");
}

} // namespace
