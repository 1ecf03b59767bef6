#pragma once
// The long-lived modules of the program, created in their fixed order and freed in reverse.

#include <QObject>
#include <memory>
#include <vector>

class TDBM1;
class TOrvo_Main;

class TOrvoModules
{
public:
    TOrvoModules();
    ~TOrvoModules(); // frees in reverse order of creation

    // Creates the icon and database modules, the services on the database (master data, stock
    // ledger, tier prices), the workshop, report, e-mail, web-shop, messaging and backup modules
    // and the main window, in this order.
    void CreateAll();
    TOrvo_Main *mainWindow() const { return main_; }

private:
    void CreateServices(TDBM1 &dbm);

    std::vector<std::unique_ptr<QObject>> modules_;
    TOrvo_Main *main_ = nullptr;
};
