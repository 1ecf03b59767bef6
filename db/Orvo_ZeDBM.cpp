/*
 * Data module that declares every table of the schema list into the database and keeps the tables
 * the program names as members. DeclareTables walks the schema in order and, for each entry,
 * declares the definition, creates a Table with its index and master fields through the base
 * class, and creates its DataSource. Data sources are remembered by name so a later table can use
 * an earlier one as its master source. kSlots maps a component name to a pair of member pointers,
 * through which the new Table and DataSource are stored in the matching members.
 */
#include "db/Orvo_ZeDBM.h"

#include "db/Orvo_ZeSchema.h"
#include "platform/dataset/Database.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Table.h"

using orvo::db::DataSource;
using orvo::db::Table;

namespace {

// One component name with the Table and DataSource members that receive its objects.
struct TMemberSlot
{
    const char *component;
    Table *TDBM1::*table;
    DataSource *TDBM1::*source;
};

// Component -> members, for every declared table.
constexpr TMemberSlot kSlots[] = {
    {"Adressen", &TDBM1::Adressen, &TDBM1::DS_Adressen},
    {"Ansprechpartner", &TDBM1::Ansprechpartner, &TDBM1::DS_Ansprechpartner},
    {"Sonderpreisliste", &TDBM1::Sonderpreisliste, &TDBM1::DS_Sonderpreisliste},
    {"Festtexte", &TDBM1::Festtexte, &TDBM1::DS_Festexte},
    {"Stammdaten", &TDBM1::Stammdaten, &TDBM1::DS_Stammdaten},
    {"Postleitzahl", &TDBM1::Postleitzahl, &TDBM1::DS_Postleitzahl},
    {"Lager", &TDBM1::Lager, &TDBM1::DS_Lager},
    {"LagerLieferschein", &TDBM1::LagerLieferschein, &TDBM1::DS_LagerLieferschein},
    {"Lagerbewegung", &TDBM1::Lagerbewegung, &TDBM1::DS_LagerBewegung},
    {"LagerbewegungIntern", &TDBM1::LagerbewegungIntern, &TDBM1::DS_LagerbewegungIntern},
    {"LagerAbruf", &TDBM1::LagerAbruf, &TDBM1::DS_LagerAbruf},
    {"Preisgruppen", &TDBM1::Preisgruppen, &TDBM1::DS_Preisgruppen},
    {"Preisstaffel", &TDBM1::Preisstaffel, &TDBM1::DS_Preisstaffel},
    {"Verkauf", &TDBM1::Verkauf, &TDBM1::DS_Verkauf},
    {"VerkaufMaterial", &TDBM1::VerkaufMaterial, &TDBM1::DS_VerkaufMaterial},
    {"VerkaufStatus", &TDBM1::VerkaufStatus, &TDBM1::DS_VerkaufStatus},
    {"VerkaufDruckStatus", &TDBM1::VerkaufDruckStatus, &TDBM1::DS_VerkaufDruckStatus},
    {"OPListe", &TDBM1::OPListe, &TDBM1::DS_Opliste},
    {"EMAIL", &TDBM1::EMAIL, &TDBM1::DS_EMAIL},
};

// Linear search by exact name; a component without an entry gives nullptr, and its table is
// declared but kept in no member.
const TMemberSlot *slotOf(const QString &component)
{
    for (const TMemberSlot &slot : kSlots)
        if (component == QLatin1String(slot.component))
            return &slot;
    return nullptr;
}

} // namespace

TDBM1::TDBM1(QObject *parent)
    : TDBM(QStringLiteral("TDBM1"), parent)
{
    Start();
}

void TDBM1::DeclareTables(orvo::db::Database &database)
{
    // A master source is looked up among the sources declared so far, so a master must come
    // earlier in ZeTables; otherwise value() gives nullptr.
    QHash<QString, DataSource *> sources;
    for (const orvo::schema::ZeTable &declared : orvo::schema::ZeTables()) {
        database.declare(declared.def); // descriptions and currency fields
        Table *table = DeclareTable(declared.component, declared.def.name);
        table->setIndexName(declared.indexName);
        table->setIndexFieldNames(declared.indexFieldNames);
        table->setMasterFields(declared.masterFields);
        if (!declared.masterSource.isEmpty())
            table->setMasterSource(sources.value(declared.masterSource));
        DataSource *source = DeclareDataSource(declared.dataSource, table, declared.enabled);
        sources.insert(declared.dataSource, source);
        if (const TMemberSlot *slot = slotOf(declared.component)) {
            this->*(slot->table) = table;
            this->*(slot->source) = source;
        }
    }
    // Position changes report back to the order.
    SetMasterUpdateEvents(VerkaufMaterial);
    // These six data sources are switched on after the loop, whatever their declared enabled flag
    // was.
    for (DataSource *source : {DS_Postleitzahl, DS_Preisstaffel, DS_Verkauf, DS_VerkaufMaterial, DS_VerkaufStatus,
                               DS_VerkaufDruckStatus})
        SetDataSourceEnabled(source, true, 0);
}

// Both schema helpers are passed through unchanged and return their string lists.
QStringList TDBM1::CreateMissingTables(orvo::db::Database &database)
{
    return orvo::schema::CreateMissingTables(database);
}

QStringList TDBM1::AddMissingFields(orvo::db::Database &database)
{
    return orvo::schema::AddMissingFields(database);
}

orvo::db::DataSet *TDBM1::GetAddressTable()
{
    return Adressen;
}
