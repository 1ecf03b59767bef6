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
    QString repEndStatus = QStringLiteral("RE,SA,FS");
    QString repFertigStatus = QStringLiteral("FE,FS");
    QString etStatus = QStringLiteral("ET");
    QString sammelzahler = QStringLiteral("SA");
    QString zahlStatus = QStringLiteral("BE");
    QString standardPreisgruppe = QStringLiteral("VK2");
    QString statusTabelle = QStringLiteral("Verkauf-Status");
    QString druckStatusTabelle = QStringLiteral("Verkauf-DruckStatus");
};

VerkaufEinstellungen LeseVerkaufEinstellungen(tOb_MemIniFile &ini);

} // namespace orvo::sales
