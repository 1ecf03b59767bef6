#pragma once
// A record held in memory for the record rules' tests, names without regard to case; a field
// never set reads as invalid.

#include "masterdata/Orvo_Felder.h"

#include <QHash>

class MapFelder : public orvo::masterdata::IFelder
{
public:
    MapFelder(std::initializer_list<std::pair<QString, QVariant>> werte)
    {
        for (const auto &[k, v] : werte)
            m[k.toLower()] = v;
    }
    QVariant Wert(const QString &feld) const override { return m.value(feld.toLower()); }
    void Setze(const QString &feld, const QVariant &wert) override { m[feld.toLower()] = wert; }
    QHash<QString, QVariant> m;
};
