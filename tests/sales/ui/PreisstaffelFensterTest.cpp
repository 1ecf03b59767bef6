// The tier editing page and the sales-price window on both engines.
#include "core/Ob_Configuration.h"
#include "core/Ob_MessageController.h"
#include "core/Ob_MessageTexts.h"
#include "core/Ob_iniVars.h"
#include "dataentry/Ob_GridStyle.h"
#include "dataentry/Ob_XDGridEditFrame.h"
#include "dataentry/Ob_xDbMaskedit.h"
#include "db/Ob_DB_TableSettings.h"
#include "db/Orvo_ZeSchema.h"
#include "platform/dataset/Table.h"
#include "sales/Orvo_Staffelpreis.h"
#include "sales/ui/Orvo_PreisstaffelFrameUnit.h"
#include "sales/ui/TTPreisFormUnit.h"
#include "tests/fixtures/DbTestEngines.h"
#include "tests/fixtures/RecordingUserInterface.h"
#include "tests/fixtures/Screenshots.h"
#include "tests/fixtures/TempWorkDir.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTreeWidget>

using namespace orvo::test;

class PreisstaffelFensterTest : public DbEngineTest
{
protected:
    void SetUpDatabase() override
    {
        work = std::make_unique<TempWorkDir>(QStringList{QStringLiteral("STATION=4")});
        work->writeFile(QStringLiteral("OrvoWinZe.INI"), QByteArray("[DEBUG]\nLOGLEVEL=ALL\n"));
        OpenMainConfiguration();
        EnsureMessageTextFiles();
        LoadMessageTexts();
        ui = std::make_unique<RecordingUserInterface>();
        CreateMessageController();
        ResetGridProgramStyle();
        files = std::make_unique<TTableSettingsFiles>();
        orvo::schema::CreateMissingTables(db());
        // Article discount group 05: 10 % from 50 g; customer group A: 15 % from 1 g.
        staffel("05", 50, 10);
        staffel("A", 1, 15);
        tabelle = std::make_unique<orvo::db::Table>(db(), QStringLiteral("Preisstaffel"));
        tabelle->open();
    }

    void TearDown() override
    {
        page.reset();
        vk.reset();
        dienst.reset();
        tabelle.reset();
        files.reset();
        FreeMessageController();
        ui.reset();
        CloseMainConfiguration();
        FreeIniVars();
        ClearMessageTexts();
        work.reset();
        DbEngineTest::TearDown();
    }

    void staffel(const QString &key, double von, double rabatt)
    {
        orvo::db::Table t(db(), QStringLiteral("Preisstaffel"));
        t.open();
        t.append();
        t.fieldByName("Preisstaffel").setValue(key);
        t.fieldByName("Gewicht1Von").setValue(von);
        t.fieldByName("Einheit1").setValue("g");
        t.fieldByName("Rabatt1").setValue(rabatt);
        t.post();
    }

    TOrvo_PreisstaffelFrame &makePage()
    {
        dienst = std::make_unique<TOrvo_Staffelpreis>(db(), orvo::sales::VerkaufEinstellungen());
        page = std::make_unique<TOrvo_PreisstaffelFrame>(tabelle.get());
        page->resize(900, 640);
        page->show();
        QApplication::processEvents();
        return *page;
    }

    // The last box's text, its lines trimmed and joined by ';' as the sender wrote them.
    QString lastBox() const
    {
        QStringList lines;
        for (const QString &l : ui->requests.last().lines)
            lines << l.trimmed();
        return lines.join(';');
    }
    QString command(const QString &line)
    {
        QString result;
        ExecCommandLineResult(line, result);
        return result;
    }

    std::unique_ptr<TempWorkDir> work;
    std::unique_ptr<RecordingUserInterface> ui;
    std::unique_ptr<TTableSettingsFiles> files;
    std::unique_ptr<orvo::db::Table> tabelle;
    std::unique_ptr<TOrvo_Staffelpreis> dienst;
    std::unique_ptr<TOrvo_PreisstaffelFrame> page;
    std::unique_ptr<TOrvo_VKPreisOeffner> vk;
};

TEST_P(PreisstaffelFensterTest, TheTierPageEditsASlotAndTheServiceAnswersWithTheNewValue)
{
    TOrvo_PreisstaffelFrame &p = makePage();
    ASSERT_TRUE(tabelle->locate("Preisstaffel", {"A"}));
    EXPECT_EQ(qobject_cast<TXDbMaskEdit *>(p.Control("Rabatt1"))->text().trimmed(), "15");
    EXPECT_FALSE(p.Btn_Speichern->isEnabled());
    SaveScreenshot(&p, QStringLiteral("preisstaffel"));

    p.Bearbeiten();
    EXPECT_TRUE(p.Btn_Speichern->isEnabled());
    auto *rabatt = qobject_cast<TXDbMaskEdit *>(p.Control("Rabatt1"));
    rabatt->setText("12");
    rabatt->setModified(true);
    // Staffelpreis is the service's; the page takes the commands of its frame.
    EXPECT_EQ(command("@Preisstaffel.SPEICHERN"), "TRUE");
    EXPECT_EQ(tabelle->state(), orvo::db::DataSetState::Browse);
    EXPECT_EQ(tabelle->fieldByName("GeaendertAm").asDate(), QDate::currentDate());
    // 100 g at 0.10 per g: article group 10 %, customer now 12 % -> 10 %.
    EXPECT_EQ(command("@Preisstaffel.Staffelpreis T1 A 05 g 1 100 0.10"), "9.00");
}

TEST_P(PreisstaffelFensterTest, ANewTierNeedsAKey)
{
    TOrvo_PreisstaffelFrame &p = makePage();
    p.Neu();
    EXPECT_EQ(tabelle->fieldByName("AngelegtAm").asDate(), QDate::currentDate());
    EXPECT_FALSE(p.Speichern());
    EXPECT_EQ(lastBox(), "Preisstaffel ist nicht gesetzt");
    auto *key = qobject_cast<TXDbMaskEdit *>(p.Control("Preisstaffel"));
    key->setText("Menge-B");
    key->setModified(true);
    EXPECT_TRUE(p.Speichern());
    EXPECT_TRUE(tabelle->locate("Preisstaffel", {"Menge-B"}));
}

TEST_P(PreisstaffelFensterTest, TheSalesPriceTableShowsTheTierFigures)
{
    vk = std::make_unique<TOrvo_VKPreisOeffner>(db(), orvo::sales::VerkaufEinstellungen());
    // Loose tea at 0.10 per gram, discount group 05: the weight steps 25 to 1000 g.
    EXPECT_EQ(command("@VK-Preise.ZEIGEN T1;05;g;0.10"), "");
    TTPreisForm *form = TTPreisForm::Instance();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), "VK-Preise für Artikelnummer: T1");
    TOrvo_ZePreisFrameObBaseFrame *f = form->Frame();
    EXPECT_EQ(f->ListView->headerItem()->text(1), "25 g");
    const QStringList preise{"A;2.50;4.50;9.00;11.30;90.00", "B;2.50;5.00;10.00;12.50;100.00",
                             "C;2.50;5.00;10.00;12.50;100.00", "D;2.50;5.00;10.00;12.50;100.00",
                             "A02;2.50;5.00;10.00;12.50;100.00"};
    EXPECT_EQ(f->ShownLines(), preise);
    form->resize(620, 240);
    SaveScreenshot(form, QStringLiteral("vk-preise"));
    f->CB_Prozent->setChecked(true);
    EXPECT_EQ(f->ShownLines().first(), "A;0%;10%;10%;10%;10%");

    // A second request refills the one window; closing frees it.
    command("@VK-Preise.ZEIGEN T2;05;ST;3.00");
    EXPECT_EQ(TTPreisForm::Instance(), form);
    EXPECT_EQ(form->windowTitle(), "VK-Preise für Artikelnummer: T2");
    form->close();
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(TTPreisForm::Instance(), nullptr);
    EXPECT_EQ(command("@VK-Preise.AKTUALISIEREN T1;05;g;0.10"), ""); // nothing opens
    EXPECT_EQ(TTPreisForm::Instance(), nullptr);
}

ORVO_ON_BOTH_ENGINES(PreisstaffelFensterTest);
