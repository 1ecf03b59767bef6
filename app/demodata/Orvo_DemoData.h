#pragma once
// Fills a database with realistic data of the firm at a chosen scale: Swiss addresses and
// suppliers, teas by weight and by piece with their tiers and special prices, orders whose
// positions and totals follow the program's rules, stock movements and open items. Missing
// tables are created first.

#include <QString>
#include <functional>

namespace orvo::db {
class Database;
}

namespace orvo::demo {

struct DemoOptions
{
    qint64 orders = 1000;
    quint32 seed = 4711;
    // Called now and then with the table being filled and the rows written so far.
    std::function<void(const QString &table, qint64 rows)> progress;
};

struct DemoCounts
{
    qint64 addresses = 0;
    qint64 articles = 0;
    qint64 tierRows = 0;
    qint64 orders = 0;
    qint64 positions = 0;
    qint64 statusRows = 0;
    qint64 openItems = 0;
    qint64 movements = 0;
};

// The demo data is priced with the program's default settings (rounding to 0.10, single prices
// rounded, prices of loose tea per gram).
DemoCounts GenerateDemoData(orvo::db::Database &database, const DemoOptions &options);

} // namespace orvo::demo
