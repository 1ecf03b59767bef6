#pragma once
// Fills a database with realistic data of the firm at a chosen scale: Swiss addresses,
// teas with weights and units, price tiers, orders with positions and statuses, open
// items and stock movements. Missing tables are created first.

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
    qint64 orders = 0;
    qint64 positions = 0;
    qint64 statusRows = 0;
    qint64 openItems = 0;
    qint64 movements = 0;
};

DemoCounts GenerateDemoData(orvo::db::Database &database, const DemoOptions &options);

} // namespace orvo::demo
