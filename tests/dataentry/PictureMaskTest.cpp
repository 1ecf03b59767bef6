// The picture masks of the masked edits: the masks the mask editor offers, typed text made to
// fit, values written and read back.
#include "dataentry/Ob_PictureMask.h"

#include <QDateTime>
#include <QLocale>
#include <gtest/gtest.h>

namespace {

// Explicit symbols keep these cases independent of the system locale.
TMaskSymbols Symbols(QChar decimal, QChar thousands, const QString &currency = QStringLiteral("CHF"))
{
    TMaskSymbols s;
    s.decimalSeparator = decimal;
    s.thousandSeparator = thousands;
    s.currency = currency;
    return s;
}

// Swiss symbols are '.' for decimals, an apostrophe for thousands and CHF; German ones are ',' for
// decimals, '.' for thousands and €.
const TMaskSymbols kSwiss = Symbols('.', '\'');
const TMaskSymbols kGerman = Symbols(',', '.', QStringLiteral("€"));

const char *StateName(TPictureMask::State s)
{
    // The state is turned into text so that a failure prints a readable name through EXPECT_STREQ.
    return s == TPictureMask::State::Acceptable ? "Acceptable" : s == TPictureMask::State::Intermediate ? "Intermediate" : "Invalid";
}

} // namespace

TEST(PictureMask, TypedTextIsMadeToFit)
{
    using S = TPictureMask::State;
    struct Case { const char *mask; TMaskKind kind; const char *typed; const char *fitted; S state; };
    // '!' upper-cases a letter, 'L' lower-cases one, 'X' takes any character unchanged, 'i' takes
    // digits only and '\\' makes the next character a literal. More characters than the mask has
    // make the text Invalid. Dates and times get their separators put in as digits arrive. An
    // incomplete value or an impossible one (31.02, 25:61) stays Intermediate so it can still be
    // corrected. 'MM' and 'HH' pad with a blank, 'nnn' takes a month name and 'tt' takes am/pm. A
    // lone "-" or a trailing grouping comma is Intermediate.
    const Case cases[] = {
        {"!XXXXXXXXX", TMaskKind::Text, "müller", "Müller", S::Acceptable},
        {"LXXXXXXXXX", TMaskKind::Text, "MÜLLER", "mÜLLER", S::Acceptable},
        {"!!!!!!!!!!", TMaskKind::Text, "tee & co", "TEE & CO", S::Acceptable},
        {"LLLLLLLLLL", TMaskKind::Text, "ABC", "abc", S::Acceptable},
        {"iiiiiiiiii", TMaskKind::Text, "0123", "0123", S::Acceptable},
        {"iiiiiiiiii", TMaskKind::Text, "01a", "01a", S::Invalid},
        {"XXXXX", TMaskKind::Text, "123456", "123456", S::Invalid},
        {"999-999", TMaskKind::Text, "1234", "123-4", S::Acceptable},
        {"\\X99", TMaskKind::Text, "12", "X12", S::Acceptable},
        {"dd.mm.yyyy", TMaskKind::Date, "1404", "14.04", S::Intermediate},
        {"dd.mm.yyyy", TMaskKind::Date, "14041998", "14.04.1998", S::Acceptable},
        {"dd.mm.yyyy", TMaskKind::Date, "14.04.1998", "14.04.1998", S::Acceptable},
        {"dd.mm.yyyy", TMaskKind::Date, "31022020", "31.02.2020", S::Intermediate}, // no such day
        {"dd.mm.yyyy", TMaskKind::Date, "14a", "14a", S::Invalid},
        {"dd.MM.yyyy", TMaskKind::Date, "14 41998", "14. 4.1998", S::Acceptable},
        {"dd.nnn.yy", TMaskKind::Date, "14apr98", "14.apr.98", S::Acceptable},
        {"hh:mm", TMaskKind::Time, "1330", "13:30", S::Acceptable},
        {"hh:mm", TMaskKind::Time, "2561", "25:61", S::Intermediate},
        {"HH:MM tt", TMaskKind::Time, " 130pm", " 1:30 pm", S::Acceptable},
        {"dd.mm.yyyy hh:mm", TMaskKind::DateTime, "241220241345", "24.12.2024 13:45", S::Acceptable},
        {"##,###.##", TMaskKind::Number, "1234.5", "1234.5", S::Acceptable},
        {"##,###.##", TMaskKind::Number, "123456", "123456", S::Invalid}, // six digits for five
        {"##,###.##", TMaskKind::Number, "12'345", "12'345", S::Acceptable},
        {"##,###.##", TMaskKind::Number, "12.345", "12.345", S::Invalid}, // three decimals for two
        {"##,###.##", TMaskKind::Number, "1,234.5", "1,234.5", S::Acceptable},
        {"##,###.##", TMaskKind::Number, "1.2,3.4", "1.2,3.4", S::Invalid},
        {"#####", TMaskKind::Number, "12,5", "12,5", S::Invalid},              // no decimals
        {"##,###.##", TMaskKind::Number, "-", "-", S::Intermediate},
        {"##,###.##", TMaskKind::Number, "12,", "12,", S::Intermediate},
        {"##,###.##", TMaskKind::Number, "x", "x", S::Invalid},
    };
    for (const Case &c : cases) {
        const TPictureMask mask(c.mask, c.kind, kSwiss);
        QString text = QString::fromUtf8(c.typed);
        // The cursor starts at the end, and fit may move it while it rewrites the text; it must
        // end up behind the fitted text.
        int cursor = int(text.size());
        const S state = mask.fit(text, cursor);
        EXPECT_STREQ(StateName(state), StateName(c.state)) << c.mask << " / " << c.typed;
        // Text and cursor are only checked when the state is not Invalid.
        if (state != S::Invalid) {
            EXPECT_EQ(text, QString::fromUtf8(c.fitted)) << c.mask << " / " << c.typed;
            EXPECT_EQ(cursor, text.size()) << c.mask << " / " << c.typed;
        }
    }
}

TEST(PictureMask, ValuesAreWrittenInTheMaskAndReadBack)
{
    const QDate date(1998, 4, 14);
    const QTime time(13, 30, 55);
    struct Case { const char *mask; TMaskKind kind; TMaskSymbols symbols; QVariant value; const char *text; };
    // Grouping and decimal signs come from the symbols, and the mask's decimals are padded with
    // zeros. "ccc" stands for the currency text, while a trailing € or % is kept as written.
    // "dd.mm" reads back into the current year. 'MM', 'HH', 'MM' and 'SS' pad with blanks, so
    // 9:05:07 shows as " 9: 5: 7", and 'nnn' writes the month as "Apr".
    const Case cases[] = {
        {"##########", TMaskKind::Number, kSwiss, -1234.0, "-1234"},
        {"##,###,###", TMaskKind::Number, kSwiss, -1234.0, "-1'234"},
        {"##,###,###.##", TMaskKind::Number, kSwiss, -1234.0, "-1'234.00"},
        {"##,###,###.##", TMaskKind::Number, kGerman, 1234567.5, "1.234.567,50"},
        {"##,###.## €", TMaskKind::Number, kGerman, 1234.5, "1.234,50 €"},
        {"ccc ##,###.##", TMaskKind::Number, kSwiss, 12.5, "CHF 12.50"},
        {"##.## %", TMaskKind::Number, kSwiss, 7.7, "7.70 %"},
        {"dd.mm", TMaskKind::Date, kSwiss, QDate(QDate::currentDate().year(), 4, 14), "14.04"}, // this year
        {"dd.mm.yyyy", TMaskKind::Date, kSwiss, date, "14.04.1998"},
        {"dd.MM.yyyy", TMaskKind::Date, kSwiss, date, "14. 4.1998"},
        {"dd.nnn.yy", TMaskKind::Date, kSwiss, date, "14.Apr.98"},
        {"yyyy.mm.dd", TMaskKind::Date, kSwiss, date, "1998.04.14"},
        {"yyyy.nnn.dd", TMaskKind::Date, kSwiss, date, "1998.Apr.14"},
        {"hh:mm", TMaskKind::Time, kSwiss, QTime(13, 30), "13:30"},
        {"HH:MM tt", TMaskKind::Time, kSwiss, QTime(13, 30), " 1:30 pm"},
        {"hh:mm:ss", TMaskKind::Time, kSwiss, time, "13:30:55"},
        {"HH:MM:SS", TMaskKind::Time, kSwiss, QTime(9, 5, 7), " 9: 5: 7"},
        {"dd.mm.yyyy hh:mm", TMaskKind::DateTime, kSwiss, QDateTime(date, QTime(13, 30)), "14.04.1998 13:30"},
        {"!XXXXXXXXX", TMaskKind::Text, kSwiss, QStringLiteral("müller"), "Müller"},
    };
    for (const Case &c : cases) {
        const TPictureMask mask(c.mask, c.kind, c.symbols);
        EXPECT_EQ(mask.format(c.value), QString::fromUtf8(c.text)) << c.mask;
        bool ok = false;
        const QVariant back = mask.read(QString::fromUtf8(c.text), &ok);
        EXPECT_TRUE(ok) << c.mask;
        // Numbers are compared as doubles. Text is not compared, because format changed "müller"
        // to "Müller".
        if (c.kind == TMaskKind::Number) {
            EXPECT_DOUBLE_EQ(back.toDouble(), c.value.toDouble()) << c.mask;
        } else if (c.kind != TMaskKind::Text) {
            EXPECT_EQ(back, c.value) << c.mask;
        }
    }
    // editText leaves out the thousands grouping but keeps the mask's decimals and the decimal
    // symbol.
    EXPECT_EQ(TPictureMask("##,###.##", TMaskKind::Number, kGerman).editText(1234.5), "1234,50");
    // A null value is written as an empty text.
    EXPECT_EQ(TPictureMask("dd.mm.yyyy", TMaskKind::Date, kSwiss).format(QVariant()), "");

    struct Read { const char *mask; TMaskKind kind; TMaskSymbols symbols; const char *text; QVariant value; bool ok; };
    // With German symbols, "1.234" is a thousand under a two-decimal mask but 1.234 under a
    // three-decimal one. A Swiss "1,5" reads as 1.5. An empty text reads as null with ok set.
    // Two-digit years below 50 fall in the 2000s, so "49" gives 2049 and "50" gives 1950. Digits
    // without separators are read too, while an impossible date or time fails.
    const Read reads[] = {
        {"##,###.##", TMaskKind::Number, kGerman, "1.234,5", 1234.5, true},
        {"##,###.##", TMaskKind::Number, kGerman, "1.234", 1234.0, true}, // a German thousand
        {"##,###.###", TMaskKind::Number, kGerman, "1.234", 1.234, true},
        {"##,###.##", TMaskKind::Number, kSwiss, "1,5", 1.5, true},
        {"##,###.##", TMaskKind::Number, kSwiss, "abc", QVariant(), false},
        {"##,###.##", TMaskKind::Number, kSwiss, "", QVariant(), true},
        {"dd.mm.yy", TMaskKind::Date, kSwiss, "01.01.49", QDate(2049, 1, 1), true},
        {"dd.mm.yy", TMaskKind::Date, kSwiss, "01.01.50", QDate(1950, 1, 1), true},
        {"dd.mm.yyyy", TMaskKind::Date, kSwiss, "14041998", QDate(1998, 4, 14), true}, // another notation
        {"dd.mm.yyyy", TMaskKind::Date, kSwiss, "31.02.2020", QVariant(), false},
        {"hh:mm", TMaskKind::Time, kSwiss, "25:00", QVariant(), false},
    };
    for (const Read &r : reads) {
        // ok starts at the opposite of the expected result, so each case proves that read sets it.
        bool ok = !r.ok;
        const QVariant value = TPictureMask(r.mask, r.kind, r.symbols).read(r.text, &ok);
        EXPECT_EQ(ok, r.ok) << r.mask << " / " << r.text;
        if (r.kind == TMaskKind::Number && r.value.isValid())
            EXPECT_DOUBLE_EQ(value.toDouble(), r.value.toDouble()) << r.text;
        else
            EXPECT_EQ(value, r.value) << r.mask << " / " << r.text;
    }
}

TEST(PictureMask, KindsSizesAndCurrencySymbols)
{
    struct Guess { const char *mask; TMaskKind kind; };
    // A currency symbol or "ccc" marks a number mask, while "999-999" counts as text despite its
    // digits.
    for (const Guess &g : {Guess{"!XXXXXXXXX", TMaskKind::Text}, Guess{"iiiiiiiiii", TMaskKind::Text},
                           Guess{"##,###.##", TMaskKind::Number}, Guess{"##.## €", TMaskKind::Number},
                           Guess{"ccc ##.##", TMaskKind::Number}, Guess{"dd.mm.yyyy", TMaskKind::Date},
                           Guess{"yyyy.nnn.dd", TMaskKind::Date}, Guess{"HH:MM tt", TMaskKind::Time},
                           Guess{"dd.mm.yyyy hh:mm", TMaskKind::DateTime}, Guess{"999-999", TMaskKind::Text}})
        EXPECT_EQ(TPictureMask::GuessKind(g.mask), g.kind) << g.mask;
    // maxLength counts every position with separators included, and an escaped literal counts
    // once, so "\\X99" gives 3.
    EXPECT_EQ(TPictureMask("dd.mm.yyyy", TMaskKind::Date, kSwiss).maxLength(), 10);
    EXPECT_EQ(TPictureMask("\\X99", TMaskKind::Text, kSwiss).maxLength(), 3);
    EXPECT_EQ(TPictureMask("##,###.##", TMaskKind::Number, kSwiss).maxLength(), 9);

    // " CHF" is appended only to a mask that has no symbol yet, either a trailing € or "ccc"; an
    // empty mask stays empty.
    EXPECT_EQ(WithCurrencySymbol("##,###.##", "CHF"), "##,###.## CHF");
    EXPECT_EQ(WithCurrencySymbol("##,###.## €", "CHF"), "##,###.## €");
    EXPECT_EQ(WithCurrencySymbol("ccc ##.##", "CHF"), "ccc ##.##");
    EXPECT_EQ(WithCurrencySymbol("", "CHF"), "");
}

// Without symbols of its own a mask writes numbers with the locale's separators.
TEST(PictureMask, TheProgramsSymbolsFollowTheLocale)
{
    const TPictureMask mask("##,###.##", TMaskKind::Number);
    const bool german = QLocale::system().language() == QLocale::German;
    EXPECT_EQ(mask.format(-1234.5), german ? "-1.234,50" : "-1,234.50");
    bool ok = false;
    // read accepts what format writes, so the round trip holds in any locale.
    EXPECT_DOUBLE_EQ(mask.read(mask.format(-1234.5), &ok).toDouble(), -1234.5);
    EXPECT_TRUE(ok);
    EXPECT_EQ(mask.editText(1234.5), german ? "1234,50" : "1234.50");
}
