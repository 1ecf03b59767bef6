/*
 * Declares the database module subclass that exposes each of the nineteen tables, and the data
 * source over it, as a public pointer that starts null. It overrides the base module's hooks for
 * declaring tables, for creating the tables a database lacks and for adding missing fields. It
 * also overrides the accessor for the address data set.
 */
#pragma once
// The application's database module: the nineteen tables with their data sources, orderings
// and master links.

#include "db/Ob_DB_DataModul.h"

class TDBM1 : public TDBM
{
    Q_OBJECT
public:
    explicit TDBM1(QObject *parent = nullptr);

    orvo::db::DataSet *GetAddressTable() override;

    // The tables by component; valid once the module is created.
    orvo::db::Table *Adressen = nullptr;
    orvo::db::Table *Ansprechpartner = nullptr;
    orvo::db::Table *Sonderpreisliste = nullptr;
    orvo::db::Table *Festtexte = nullptr;
    orvo::db::Table *Stammdaten = nullptr;
    // The schema declares this component over the table named Postleitzahlen.
    orvo::db::Table *Postleitzahl = nullptr;
    orvo::db::Table *Lager = nullptr;
    orvo::db::Table *LagerLieferschein = nullptr;
    // The table behind this component is named LagerBewegung in the schema.
    orvo::db::Table *Lagerbewegung = nullptr;
    orvo::db::Table *LagerbewegungIntern = nullptr;
    orvo::db::Table *LagerAbruf = nullptr;
    orvo::db::Table *Preisgruppen = nullptr;
    orvo::db::Table *Preisstaffel = nullptr;
    orvo::db::Table *Verkauf = nullptr;
    // Its table in the schema is named Verkauf-Artikel, linked by AuftragNummer to DS_Verkauf.
    orvo::db::Table *VerkaufMaterial = nullptr;
    orvo::db::Table *VerkaufStatus = nullptr;
    orvo::db::Table *VerkaufDruckStatus = nullptr;
    orvo::db::Table *OPListe = nullptr;
    // Component EMAIL; the schema's table behind it is EMailHistory.
    orvo::db::Table *EMAIL = nullptr;

    // Their data sources.
    orvo::db::DataSource *DS_Adressen = nullptr;
    orvo::db::DataSource *DS_Ansprechpartner = nullptr;
    orvo::db::DataSource *DS_Sonderpreisliste = nullptr;
    // The data source names follow the schema's dataSource strings, which spell this one
    // DS_Festexte and the OPListe one DS_Opliste.
    orvo::db::DataSource *DS_Festexte = nullptr;
    orvo::db::DataSource *DS_Stammdaten = nullptr;
    orvo::db::DataSource *DS_Postleitzahl = nullptr;
    orvo::db::DataSource *DS_Lager = nullptr;
    orvo::db::DataSource *DS_LagerLieferschein = nullptr;
    orvo::db::DataSource *DS_LagerBewegung = nullptr;
    orvo::db::DataSource *DS_LagerbewegungIntern = nullptr;
    orvo::db::DataSource *DS_LagerAbruf = nullptr;
    orvo::db::DataSource *DS_Preisgruppen = nullptr;
    orvo::db::DataSource *DS_Preisstaffel = nullptr;
    orvo::db::DataSource *DS_Verkauf = nullptr;
    orvo::db::DataSource *DS_VerkaufMaterial = nullptr;
    orvo::db::DataSource *DS_VerkaufStatus = nullptr;
    orvo::db::DataSource *DS_VerkaufDruckStatus = nullptr;
    orvo::db::DataSource *DS_Opliste = nullptr;
    orvo::db::DataSource *DS_EMAIL = nullptr;

protected:
    void DeclareTables(orvo::db::Database &database) override;
    QStringList CreateMissingTables(orvo::db::Database &database) override;
    QStringList AddMissingFields(orvo::db::Database &database) override;
};
