#pragma once
// The settings the sales rules read, with their defaults. Reading writes a missing key back
// with its default, so every station sees the same values in the configuration.

#include "core/Orvo_Einheiten.h"

#include <QString>

class tOb_MemIniFile;

namespace orvo::sales {

// The price rounding switches of the order rules section.
struct PreisRundung
{
    bool roundto05 = true;         // amounts with the price rounding (false: 2 decimals)
    bool roundto10 = true;         // the price rounding goes to 0.10 (false: 0.05)
    bool einzelpreisRunden = true; // round the discounted single price before the quantity
};

struct VerkaufEinstellungen
{
    QString abschnitt = QStringLiteral("ET-VERKAUF"); // [SectionNames] ET-Verkauf; also the handler name
    PreisRundung rundung;
    QString stueckgut = kStueckgutVorgabe;            // [Lager] Stueckgut
    QString vkKundenGruppen = QStringLiteral("A,B,C,D,A02");
    QString vkPreisMengen = QStringLiteral("1,10,25,50");
    QString vkPreisGewichte = QStringLiteral("25,50,100,125,1000");
    double grundPreisEinheit = 1;                     // reference weight of weight-goods prices
    QString zelmar = QStringLiteral("1647");          // the firm's own customer numbers
    bool highLightSonderpreis = true;
    QString versandWG = QStringLiteral("Versand,VER"); // [Material] VersandWG

    // Order rules.
    QString statusFeld = QStringLiteral("REPSTATUS");        // [section] RepStatus: the order's status field
    QString statusDatumFeld = QStringLiteral("STATUSDATUM"); // [section] Statusdatum: date of the last change
    QString statusTabelle = QStringLiteral("Verkauf-Status");          // [section] ET-Status
    QString druckStatusTabelle = QStringLiteral("Verkauf-DruckStatus"); // [section] ET-DruckStatus
    QString repEndStatus = QStringLiteral("RE,SA,FS");
    QString repFertigStatus = QStringLiteral("FE,FS");
    QString etStatus = QStringLiteral("ET");
    QString etStatusWI = QStringLiteral("WI");
    QString sammelzahler = QStringLiteral("SA");
    QString rePrefix = QStringLiteral("RE-");
    QString diverseKundenNummer; // one-off customers: never a delivery address from the address file
    QString rechAdressDataLink = QStringLiteral("DATALINK1");
    QString endKundeAdressDataLink = QStringLiteral("DATALINK2");
    QString auftragAdressDataLink = QStringLiteral("DATALINK3");
    QString rechnungNameFelder = QStringLiteral(
        "KundenNummer,Rechnungname,Rechnungname2,RechnungStrasse,Rechnungort,RechnungTelefon,RechnungFax,RechnungEMail");
    QString etLieferNameFelder = QStringLiteral(
        "LieferKundenNr,LieferName,LieferName2,LieferStrasse,Lieferort,LieferTelefon,LieferFax,LieferEMail, ,");
    QString lieferAdressDataLink = QStringLiteral("DATALINK2");
    QString updateAdressDataLink = QStringLiteral("DATALINK1,DATALINK2");
    QString auftragNameFelder;
    QString setLieferAdresse; // order fields whose change derives the delivery address again
    QString standardPreisgruppe = QStringLiteral("VK2");
    QString bezahlDatumFeld = QStringLiteral("BezahltAm");
    QString bezahlArtFeld = QStringLiteral("BezahlArt");
    QString zahlStatus = QStringLiteral("BE");
    QString zahlStatusFeld = QStringLiteral("ZahlStatus");
    QString pauschsaetze = QStringLiteral("Pauschsaetze");
    bool versandOVR = false;
    bool kvaAnzahlung = false;
    QString lieferAdresse = QStringLiteral("LiefKundenNummer"); // address field naming the delivery address
    bool rechEmpfausAdressen = true;
    bool autoUpdateLager = true; // [Material] AutoUpdateLager
};

VerkaufEinstellungen LeseVerkaufEinstellungen(tOb_MemIniFile &ini);
// The order rules' settings back under their keys (the sales setup page confirms them).
void SchreibeVerkaufEinstellungen(tOb_MemIniFile &ini, const VerkaufEinstellungen &einstellungen);

} // namespace orvo::sales
