#include "app/Orvo_Pages.h"

#include "core/Ob_Configuration.h"
#include "core/Ob_IniFiles.h"
#include "core/Ob_SetupItems.h"
#include "core/ui/Ob_PageRegistry.h"
#include "core/ui/Ob_SetupDebugFrame.h"
#include "core/ui/Ob_SetupForm.h"
#include "core/ui/Ob_SetupGeneral.h"
#include "core/ui/Ob_SetupORVOGeneralFrame.h"
#include "core/ui/Ob_SetupPrinting.h"
#include "core/ui/Ob_SetupSecurityFrame.h"
#include "core/ui/Ob_StammdatenTabs.h"
#include "db/Ob_DB_DataModul.h"
#include "masterdata/ui/Orvo_FestTexteFrame.h"
#include "masterdata/ui/Orvo_PostleitFrame.h"
#include "masterdata/ui/Orvo_StammdatenFrameUnit.h"
#include "masterdata/ui/Orvo_ZeAdressenFrameUnit.h"
#include "masterdata/ui/Orvo_ZeLagerFrameUnit.h"
#include "sales/ui/Orvo_PreisstaffelFrameUnit.h"
#include "sales/Orvo_ETVerkauf.h"
#include "sales/ui/Orvo_Setup_ZeVerkauf.h"
#include "sales/ui/Orvo_ZeVerkaufFrameUnit.h"

namespace {

// The settings pages edit the main configuration of the running program.
tOb_MemIniFile &mainIni()
{
    return *MainConfiguration();
}

QStringList databaseDataSets()
{
    return DBM() ? DBM()->ListDataSets() : QStringList();
}

void registerSetupPages(const tDLLController *plugins)
{
    ClearSetupPages();
    // The general topics first, so they head the tree of a fresh configuration.
    RestoreDefaultSetupItem1(mainIni());
    RegisterSetupPage([](QWidget *parent) { return new TOb_SetupGeneral(mainIni(), parent); });
    RegisterSetupPage([](QWidget *parent) { return new TOb_SetupSecurityFrame(mainIni(), parent); });
    RegisterSetupPage([](QWidget *parent) { return new TOb_SetupPrinting(mainIni(), parent); });
    RegisterSetupPage([plugins](QWidget *parent) {
        return new TSetupFrame_Debug(mainIni(), plugins, databaseDataSets, parent);
    });
    RegisterSetupPage([](QWidget *parent) { return new TOb_SetupORVOGeneralFrame(mainIni(), parent); },
                      QStringLiteral("ITEM2"), QStringLiteral("+Allgemeines(1010\\4)"), kDefaultSetupItem2);
    RegisterSetupPage([](QWidget *parent) { return new TSetup_ZeVerkauf(mainIni(), ETVerkauf(), parent); },
                      QStringLiteral("ITEM2"), QStringLiteral("+Verkauf(1000\\4)"), kDefaultSetupItem2);
}

} // namespace

void RegisterOrvoPages(const tDLLController *plugins)
{
    // The data pages of the main window register here by page code (RegisterMainPage) with
    // the modules that bring them; a code without a page shows none.
    registerSetupPages(plugins);
    RegisterMainPage(30, CreateAdressenPage);
    RegisterMainPage(40, CreateLagerPage);
    RegisterMainPage(50, CreateFestTextePage);
    RegisterMainPage(60, CreateStammdatenPage);
    RegisterMainPage(90, CreateVerkaufPage);
    // The tabs of the master-data window.
    RegisterStammdatenTab(QStringLiteral("Postleitzahlen"), [](QWidget *parent) -> TObBaseFrame * {
        orvo::db::DataSource *source = DBM() ? DBM()->FindDataSource(QStringLiteral("Postleitzahlen")) : nullptr;
        return source ? new TORVO_PostleitFrame(parent, source) : nullptr;
    });
    RegisterStammdatenTab(QStringLiteral("Preisstaffel"), CreatePreisstaffelTab);
}
