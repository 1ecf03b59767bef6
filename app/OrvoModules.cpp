/*
 * Builds the program's long-lived modules into one owning vector in a fixed order and destroys
 * them back to front. CreateAll makes the database module early and hands it to CreateServices.
 * The services and the workshop module built after it can therefore take its database and stock
 * tables. The main window is made last and is also kept as a non-owning pointer for callers.
 */
#include "app/OrvoModules.h"

#include "app/Orvo_Main.h"
#include "core/Ob_Configuration.h"
#include "core/Ob_UDPDM.h"
#include "core/ui/Ob_IconModule.h"
#include "db/Orvo_ZeDBM.h"
#include "maintenance/Ob_DB_BackupDatamodulUnit.h"
#include "masterdata/Orvo_Lagerbuch.h"
#include "masterdata/Orvo_Stammdaten.h"
#include "masterdata/ui/ORVO_LagerzugangForm.h"
#include "printing/Ob_EMailDM.h"
#include "printing/Ob_FastReportDM.h"
#include "sales/Orvo_Staffelpreis.h"
#include "sales/Orvo_Werkstatt_DM.h"
#include "sales/ui/TTPreisFormUnit.h"
#include "webshop/Orvo_ZeWebExportUnit.h"

TOrvoModules::TOrvoModules() = default;

TOrvoModules::~TOrvoModules()
{
    // Popping from the back frees the newest module first, so a module goes before any module it
    // was built on. The vector's own destructor does not promise this order.
    while (!modules_.empty())
        modules_.pop_back();
}

void TOrvoModules::CreateServices(TDBM1 &dbm)
{
    // The handlers other modules reach by command, under the names they address, so those
    // commands work with no window open and in batch runs.
    orvo::db::Database &database = *dbm.MainDatabase();
    tOb_MemIniFile &ini = *MainConfiguration();
    // Each service gets the main database. The stock and sales settings are read from the main
    // configuration at the moment the service is built.
    modules_.push_back(std::make_unique<TOrvo_Stammdaten>(database));
    modules_.push_back(
        std::make_unique<TOrvo_Lagerbuch>(database, dbm.Lager, orvo::masterdata::LeseLagerEinstellungen(ini)));
    modules_.push_back(std::make_unique<TOrvo_Staffelpreis>(database, orvo::sales::LeseVerkaufEinstellungen(ini)));
    // The windows other modules open by command: the stock receipt and the sales-price table.
    modules_.push_back(std::make_unique<TOrvo_LagerzugangOeffner>(database));
    modules_.push_back(std::make_unique<TOrvo_VKPreisOeffner>(database, orvo::sales::LeseVerkaufEinstellungen(ini)));
}

void TOrvoModules::CreateAll()
{
    modules_.push_back(std::make_unique<TICO_Modul>());
    auto dbm = std::make_unique<TDBM1>();
    // The reference is taken before the move, because dbm is empty after it. The vector keeps the
    // module alive at the same address.
    TDBM1 &tables = *dbm;
    modules_.push_back(std::move(dbm));
    CreateServices(tables);
    modules_.push_back(
        std::make_unique<TOb_Werkstatt_DM>(tables, orvo::sales::LeseVerkaufEinstellungen(*MainConfiguration())));
    modules_.push_back(std::make_unique<TFR3_DM>());
    modules_.push_back(std::make_unique<TOb_EMail>());
    modules_.push_back(std::make_unique<TZe_WebExportDM>());
    modules_.push_back(std::make_unique<TOb_UDP_DataModul>());
    modules_.push_back(std::make_unique<TOb_DB_BackupDatamodul>());
    auto main = std::make_unique<TOrvo_Main>();
    // main_ stays valid until the destructor pops the main window, which is the first module
    // freed.
    main_ = main.get();
    modules_.push_back(std::move(main));
}
