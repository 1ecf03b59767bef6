// The movement journals with their filter on both engines.
#include "tests/masterdata/LagerDbTest.h"

#include "core/Ob_Configuration.h"
#include "core/Ob_MessageTexts.h"
#include "core/Ob_iniVars.h"
#include "dataentry/Ob_GridStyle.h"
#include "dataentry/Ob_XDGridEditFrame.h"
#include "db/Ob_DB_TableSettings.h"
#include "masterdata/ui/Orvo_LagerStatistikFrame.h"
#include "platform/dataset/Table.h"
#include "tests/fixtures/Screenshots.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>

using namespace orvo::test;

class LagerStatistikTest : public LagerDbTest
{
protected:
    void SetUpDatabase() override
    {
        LagerDbTest::SetUpDatabase();
        // An ini with full logging is written before the configuration is opened from it.
        work->writeFile(QStringLiteral("OrvoWinZe.INI"), QByteArray("[DEBUG]\nLOGLEVEL=ALL\n"));
        OpenMainConfiguration();
        EnsureMessageTextFiles();
        LoadMessageTexts();
        ResetGridProgramStyle();
        files = std::make_unique<TTableSettingsFiles>();
        // Each seed line is article|order number|quantity, split by section; D1 is the only other
        // article.
        const QStringList zeilen{"T1|B-1/Zugang|10", "T1|B-2/Abgang|-2", "T1|1000201|-3", "D1|B-1/Zugang|5"};
        for (const QString &z : zeilen)
            einfuegen("Lagerbewegung", {{"ArtikelNummer", z.section('|', 0, 0)},
                                        {"AuftragNummer", z.section('|', 1, 1)},
                                        {"Menge", z.section('|', 2, 2).toDouble()}});
        journal = std::make_unique<orvo::db::Table>(db(), QStringLiteral("Lagerbewegung"));
        journal->open();
        // The frame is handed the journal table by pointer, so the journal has to outlive it.
        frame = std::make_unique<TOrvo_LagerStatistikFrame>(journal.get(), nullptr);
        frame->resize(800, 400);
        frame->show();
    }
    void FreeHandlers() override
    {
        // Reset order: the frame first, then the journal it points at.
        frame.reset();
        journal.reset();
        files.reset();
        CloseMainConfiguration();
        FreeIniVars();
        ClearMessageTexts();
    }

    // "article reference" of the rows shown.
    QStringList shown()
    {
        QStringList out;
        // The grid's shown dataset reflects the filter; it is walked from first to end.
        orvo::db::DataSet *d = frame->JournalGrid()->ShownDataSet();
        for (d->first(); !d->eof(); d->next())
            out << d->fieldByName("ArtikelNummer").asString() + ' ' + d->fieldByName("AuftragNummer").asString();
        // Sorted so the comparison does not depend on the grid's order.
        out.sort();
        return out;
    }

    std::unique_ptr<TTableSettingsFiles> files;
    std::unique_ptr<orvo::db::Table> journal;
    std::unique_ptr<TOrvo_LagerStatistikFrame> frame;
};

TEST_P(LagerStatistikTest, TheFilterEntriesSelectReceiptsOutflowsAndOrders)
{
    frame->SetArtikel("T1");
    // Entry 0 shows every row of the article, none of D1, and leaves "all articles" disabled.
    EXPECT_EQ(shown(), (QStringList{"T1 1000201", "T1 B-1/Zugang", "T1 B-2/Abgang"}));
    EXPECT_FALSE(frame->CB_AllParts->isEnabled());

    struct Fall
    {
        int eintrag;
        bool alle;
        QStringList zeilen;
    };
    // By the expected rows, entry 1 shows receipts and outflows, 2 receipts, 3 outflows and 4
    // orders; all articles with entry 2 adds D1's receipt.
    const Fall faelle[] = {
        {1, false, {"T1 B-1/Zugang", "T1 B-2/Abgang"}},
        {2, false, {"T1 B-1/Zugang"}},
        {2, true, {"D1 B-1/Zugang", "T1 B-1/Zugang"}},
        {3, false, {"T1 B-2/Abgang"}},
        {4, false, {"T1 1000201"}},
    };
    for (const Fall &f : faelle) {
        frame->CB_BewegungFilter->setCurrentIndex(f.eintrag);
        EXPECT_TRUE(frame->CB_AllParts->isEnabled());
        frame->CB_AllParts->setChecked(f.alle);
        EXPECT_EQ(shown(), f.zeilen) << f.eintrag;
    }
    SaveScreenshot(frame.get(), QStringLiteral("lagerbewegung"));

    // Editing the article falls back to its plain rows and clears "all articles".
    frame->SetEditing(true);
    // Editing resets the filter to entry 0.
    EXPECT_EQ(frame->CB_BewegungFilter->currentIndex(), 0);
    EXPECT_FALSE(frame->CB_AllParts->isChecked());
    EXPECT_EQ(shown().size(), 3);
}

ORVO_ON_BOTH_ENGINES(LagerStatistikTest);
