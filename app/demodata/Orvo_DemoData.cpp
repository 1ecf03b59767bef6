/*
 * Creates any missing tables, then runs the demo generator inside a single transaction. The
 * transaction commits only when run returns. Any exception rolls it back and is rethrown, so a
 * failed run writes no rows.
 */
#include "app/demodata/Orvo_DemoData.h"

#include "app/demodata/Orvo_DemoGenerator.h"
#include "db/Orvo_ZeSchema.h"
#include "platform/dataset/Database.h"

namespace orvo::demo {

DemoGenerator::DemoGenerator(orvo::db::Database &db, const DemoOptions &options)
    : m_w(db, options.progress), m_options(options), m_rng(options.seed), m_suche(m_staffeln, m_verkauf.stueckgut),
      m_kontext(m_suche, m_sonderpreise, m_verkauf)
{
}

DemoCounts DemoGenerator::run()
{
    // Order matters. Fixed texts supply country names to the suppliers, and suppliers give
    // articles their numbers. Articles feed the tiers' per-article rows, and customers pick
    // articles for special prices.
    festtexte();
    lieferanten();
    artikel();
    staffeln();
    kunden();
    auftraege();
    stammdaten(); // last: the counters continue after what was used
    return m_counts;
}

DemoCounts GenerateDemoData(orvo::db::Database &database, const DemoOptions &options)
{
    orvo::schema::CreateMissingTables(database);
    database.beginTransaction();
    try {
        DemoGenerator generator(database, options);
        const DemoCounts counts = generator.run();
        database.commit();
        return counts;
    } catch (...) {
        database.rollback();
        throw;
    }
}

} // namespace orvo::demo
