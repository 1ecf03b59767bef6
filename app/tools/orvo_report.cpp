// Prepares a report with data and exports it, for checks and the firm's own jobs:
//   orvo-report <report.FR3> --out <file> [--format PDF|PNG|JPG|BMP|TXT|CSV] [--pages 1-3] [--dpi 150]
//               [--json <data.json>] [--sqlite <file> | --pg "<settings>"] [--query Name="SELECT …"]
//               [--var Name=Value]
// Data sets of the report are found by their user names: in the JSON file, as a query given
// with --query, or as the table of that name in the database.
#include "platform/dataset/Database.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/DbError.h"
#include "platform/dataset/Query.h"
#include "platform/dataset/Session.h"
#include "platform/dataset/Table.h"
#include "platform/report/DbReportDataSet.h"
#include "platform/report/JsonDataSets.h"
#include "platform/report/Report.h"
#include "platform/report/ReportExport.h"
#include "platform/report/ReportFiles.h"

#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <cstdio>
#include <cstdlib>

using namespace orvo::report;

namespace {

// One exit code per stage that can fail: arguments, loading the report, reading data, preparing
// pages and exporting.
enum Exit { Ok = 0, Usage = 1, NotLoaded = 2, DataError = 3, PrepareFailed = 4, ExportFailed = 5 };

// Prints to stderr and returns the code, so main can return fail(...) directly.
int fail(int code, const QString &text)
{
    std::fprintf(stderr, "%s\n", qPrintable(text));
    return code;
}

// The data sets the bands of the report read.
QStringList usedDataSets(Report &report)
{
    // Starts from the report's own data set names and appends each band's data set that is not
    // already listed. The comparison ignores case, so "Kunden" and "KUNDEN" count once, and the
    // first spelling is kept.
    QStringList names = report.dataSetNames;
    for (ReportItem *item : report.allItems())
        if (auto *band = qobject_cast<ReportBand *>(item); band && !band->dataSet.isEmpty()
                                                          && !names.contains(band->dataSet, Qt::CaseInsensitive))
            names << band->dataSet;
    return names;
}

// Everything the run reads from the database, owned in one place.
class DatabaseData
{
public:
    // m_session is declared before m_db, so it is fully built before m_db's constructor receives
    // it; swapping the two fields would break that.
    DatabaseData(orvo::db::Engine engine, const QString &location) : m_db(m_session, engine, location) {}

    // For each used name, a --query of that lower-cased name is taken first; otherwise a table is
    // taken whose ReportNameOfTable matches, ignoring case. Names that match neither are skipped.
    // Each set is opened, wrapped in a DbReportDataSet owned by m_sets and handed to the report as
    // a raw pointer, so this object must outlive the report's use of it.
    void open(Report &report, const QHash<QString, QString> &queries)
    {
        m_db.open();
        const QStringList tables = m_db.tableNames();
        for (const QString &name : usedDataSets(report)) {
            orvo::db::DataSet *ds = nullptr;
            // The keys of queries were lower-cased by main, so the lookup lower-cases the name
            // too. A query wins over a table of the same name.
            if (queries.contains(name.toLower())) {
                auto query = std::make_unique<orvo::db::Query>(m_db);
                query->setSqlText(queries.value(name.toLower()));
                ds = query.release();
            } else {
                for (const QString &table : tables)
                    if (ReportNameOfTable(table).compare(name, Qt::CaseInsensitive) == 0)
                        ds = new orvo::db::Table(m_db, table);
            }
            if (!ds)
                continue; // the run names the missing data set
            ds->setParent(&m_db);
            ds->open();
            m_sets.push_back(std::make_unique<DbReportDataSet>(name, ds));
            report.addDataSet(m_sets.back().get());
        }
        // Linking runs only after every set is registered, because find() looks the master and
        // detail sets up through the report.
        linkDetails(report);
    }

private:
    // Detail tables follow their master in the database, so a detail band reads only its rows.
    void linkDetails(Report &report)
    {
        // Only bands with masterFields and a parent are linked. The master is the band named in
        // masterBand inside the same parent, or else the nearest earlier data band. Only a detail
        // backed by a Table is linked; queries and sets of other types stay unfiltered.
        for (ReportItem *item : report.allItems()) {
            auto *band = qobject_cast<ReportBand *>(item);
            if (!band || band->masterFields.isEmpty() || !band->parentItem())
                continue;
            auto *detail = find(report, band->dataSet);
            auto *masterBand = band->masterBand.isEmpty() ? previousDataBand(*band)
                                                          : qobject_cast<ReportBand *>(band->parentItem()->findItem(band->masterBand));
            auto *master = masterBand ? find(report, masterBand->dataSet) : nullptr;
            auto *table = detail ? qobject_cast<orvo::db::Table *>(detail->dataSet()) : nullptr;
            if (!table || !master)
                continue;
            QStringList detailFields, masterFields;
            // "Kunde=Nr;Jahr" gives the detail fields Kunde;Jahr and the master fields Nr;Jahr: a
            // pair without '=' uses the same name on both sides. Empty pieces from doubled
            // semicolons are skipped.
            for (const QString &pair : band->masterFields.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
                detailFields << pair.section(QLatin1Char('='), 0, 0).trimmed();
                masterFields << (pair.contains(QLatin1Char('=')) ? pair.section(QLatin1Char('='), 1).trimmed() : detailFields.last());
            }
            // The detail table is indexed on its link fields before the master fields and the
            // master source are set.
            table->setIndexFieldNames(detailFields.join(QLatin1Char(';')));
            table->setMasterFields(masterFields.join(QLatin1Char(';')));
            table->setMasterSource(new orvo::db::DataSource(master->dataSet(), table));
        }
    }

    // Walks the parent's children backwards from the band. It returns nullptr when the band comes
    // first or no earlier band is a data band.
    static ReportBand *previousDataBand(const ReportBand &band)
    {
        ReportItem *page = band.parentItem();
        for (int i = page->indexOf(&band) - 1; i >= 0; --i)
            if (auto *b = qobject_cast<ReportBand *>(page->child(i)); b && b->isDataBand())
                return b;
        return nullptr;
    }

    // Gives nullptr for a missing name or for a set that is not a DbReportDataSet.
    static DbReportDataSet *find(Report &report, const QString &name)
    {
        return dynamic_cast<DbReportDataSet *>(report.findDataSet(name));
    }

    orvo::db::Session m_session;
    orvo::db::Database m_db;
    // The report keeps raw pointers to these sets; ownership stays here.
    std::vector<std::unique_ptr<DbReportDataSet>> m_sets;
};

} // namespace

int main(int argc, char **argv)
{
    // The final 0 keeps any QT_QPA_PLATFORM the caller has already set.
    setenv("QT_QPA_PLATFORM", "offscreen", 0); // fonts without a display
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Bereitet einen Bericht mit Daten auf und exportiert ihn."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("bericht"), QStringLiteral("Berichtsdatei (.FR3)"));
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("Zieldatei"), QStringLiteral("file"));
    const QCommandLineOption format(QStringLiteral("format"), QStringLiteral("PDF, PNG, JPG, BMP, TXT oder CSV (sonst nach der Endung)"),
                                    QStringLiteral("format"));
    const QCommandLineOption pages(QStringLiteral("pages"), QStringLiteral("Seitenbereich, z.B. 1,3-5"), QStringLiteral("range"));
    const QCommandLineOption dpi(QStringLiteral("dpi"), QStringLiteral("Auflösung von Bildern"), QStringLiteral("n"),
                                 QStringLiteral("150"));
    const QCommandLineOption json(QStringLiteral("json"), QStringLiteral("Daten als JSON"), QStringLiteral("file"));
    const QCommandLineOption sqlite(QStringLiteral("sqlite"), QStringLiteral("SQLite-Datenbank"), QStringLiteral("file"));
    const QCommandLineOption pg(QStringLiteral("pg"), QStringLiteral("PostgreSQL-Verbindung"), QStringLiteral("settings"));
    const QCommandLineOption query(QStringLiteral("query"), QStringLiteral("Datensatz aus einer Abfrage: Name=SELECT …"),
                                   QStringLiteral("name=sql"));
    const QCommandLineOption var(QStringLiteral("var"), QStringLiteral("Berichtsvariable: Name=Wert"), QStringLiteral("name=value"));
    parser.addOptions({out, format, pages, dpi, json, sqlite, pg, query, var});
    parser.process(app);

    if (parser.positionalArguments().size() != 1 || !parser.isSet(out))
        return fail(Usage, QStringLiteral("Aufruf: orvo-report <bericht.FR3> --out <datei> [Optionen]; --help zeigt sie."));
    if (parser.isSet(sqlite) && parser.isSet(pg))
        return fail(Usage, QStringLiteral("Nur eine der Optionen --sqlite oder --pg angeben."));

    Report report;
    // Numbers and dates are formatted for German in Switzerland, whatever the machine's locale is.
    report.formats = FormatSettings::fromLocale(QLocale(QLocale::German, QLocale::Switzerland));
    const ReportResult loaded = report.load(FindFileIgnoringCase(parser.positionalArguments().first()));
    if (!loaded)
        return fail(NotLoaded, loaded.text);
    // The split is at the first '=', so "A=b=c" sets A to "b=c". An assignment without '=' sets
    // the name to an empty value.
    for (const QString &assignment : parser.values(var))
        report.variables.set(assignment.section(QLatin1Char('='), 0, 0), assignment.section(QLatin1Char('='), 1));

    // These sets must live until the export, because the report holds only raw pointers to them.
    std::vector<std::unique_ptr<MemoryDataSet>> jsonSets;
    if (parser.isSet(json)) {
        QFile file(parser.value(json));
        QString error;
        if (!file.open(QIODevice::ReadOnly))
            return fail(DataError, QStringLiteral("%1: %2").arg(file.fileName(), file.errorString()));
        if (!LoadJsonDataSets(file.readAll(), jsonSets, error))
            return fail(DataError, QStringLiteral("%1: %2").arg(file.fileName(), error));
        for (const auto &ds : jsonSets)
            report.addDataSet(ds.get());
    }
    std::unique_ptr<DatabaseData> database;
    if (parser.isSet(sqlite) || parser.isSet(pg)) {
        QHash<QString, QString> queries;
        // Names are trimmed and lower-cased to match the lookup in DatabaseData::open. The SQL
        // keeps everything after the first '=', including further '=' signs. Queries are read only
        // when --sqlite or --pg is given.
        for (const QString &q : parser.values(query))
            queries.insert(q.section(QLatin1Char('='), 0, 0).trimmed().toLower(), q.section(QLatin1Char('='), 1));
        try {
            database = std::make_unique<DatabaseData>(parser.isSet(sqlite) ? orvo::db::Engine::Sqlite : orvo::db::Engine::Postgres,
                                                      parser.isSet(sqlite) ? QFileInfo(parser.value(sqlite)).absoluteFilePath()
                                                                           : parser.value(pg));
            database->open(report, queries);
        } catch (const orvo::db::DbError &e) {
            // A DbError from building the database object, opening it or opening any data set ends
            // the run with DataError.
            return fail(DataError, QStringLiteral("Datenbankfehler %1: %2").arg(e.code()).arg(e.text()));
        }
    }

    // Each page count overwrites the same stderr line; the newline after prepare() ends it.
    report.onProgress = [](int done) { std::fprintf(stderr, "\rSeiten: %d", done); };
    const ReportResult prepared = report.prepare();
    std::fprintf(stderr, "\n");
    if (!prepared)
        return fail(PrepareFailed, prepared.text);

    ExportOptions options;
    options.fileName = parser.value(out);
    // Without --format, the file suffix decides, e.g. "out.pdf" gives "pdf".
    options.format = parser.isSet(format) ? parser.value(format) : QFileInfo(options.fileName).suffix();
    options.pageRange = parser.value(pages);
    options.dpi = parser.value(dpi).toDouble();
    const ReportResult exported = report.exportTo(options);
    if (!exported)
        return fail(ExportFailed, exported.text);
    // Whatever text the export returns in data goes to stdout.
    std::printf("%s\n", qPrintable(exported.data));
    return Ok;
}
