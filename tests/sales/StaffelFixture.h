#pragma once
// A small tier table that covers the search rules; every figure of the tier tests comes from
// these rows. Units: ST is a piece unit, g a weight unit.

#include "sales/Orvo_Preisstaffel.h"

#include <QStringList>
#include <initializer_list>

namespace orvo::test {

struct Slot
{
    bool menge; // quantity tier
    double von, bis;
    const char *einheit;
    double rabatt;
};

inline orvo::sales::StaffelZeile Row(const char *key, std::initializer_list<Slot> stufen)
{
    orvo::sales::StaffelZeile z;
    z.schluessel = QString::fromUtf8(key);
    int n = 0;
    for (const Slot &s : stufen)
        z.stufen[n++] = {s.menge, s.von, s.bis, QString::fromUtf8(s.einheit), s.rabatt};
    return z;
}

// Records which keys were asked for.
class RecordingStaffelTabelle : public orvo::sales::StaffelTabelle
{
public:
    const orvo::sales::StaffelZeile *Zeile(const QString &key) override
    {
        keys.append(key);
        return StaffelTabelle::Zeile(key);
    }
    QStringList keys;
};

inline void FillTierTable(orvo::sales::StaffelTabelle &t)
{
    const bool Q = true, W = false;
    // New rule for group A: 10 pieces and more give 5 %.
    t.Setze(Row("Menge-A", {{Q, 10, 0, "ST", 5}}));
    // Bounds: slot 1 (lower bound 0.5) is never used; overlapping slots: the lower one wins.
    t.Setze(Row("Menge-B", {{Q, 0.5, 0, "ST", 99}, {Q, 1, 10, "ST", 2}, {Q, 10, 20, "ST", 3}, {Q, 5, 0, "ST", 4}}));
    t.Setze(Row("Menge-E", {{Q, 1, 5, "ST", 2}, {Q, 6, 9, "ST", 3}, {Q, 10, 0, "ST", 4}}));
    // A unit price for customer group A and article 4711.
    t.Setze(Row("A-4711", {{W, 1, 0, "ST", 12.50}}));
    // Article group 01: weight tiers and one quantity tier (the quantity pass of groups 01/05).
    t.Setze(Row("01", {{W, 1, 999, "", 10}, {Q, 2, 0, "", 12}, {W, 1000, 0, "", 14}}));
    t.Setze(Row("A01", {{W, 1, 0, "", 15}}));
    // Group 02 runs its quantity pass only at a weight of exactly 30.
    t.Setze(Row("02", {{W, 50, 0, "", 8}, {Q, 1, 0, "", 9}}));
    // Group 05 with a customer row that has quantity slots only: it counts as not found.
    t.Setze(Row("05", {{W, 1, 0, "", 20}}));
    t.Setze(Row("A05", {{Q, 1, 0, "", 30}}));
    t.Setze(Row("A", {{W, 1, 0, "", 6}}));
    // Group 07 has no row of its own; its customer row alone gives no discount.
    t.Setze(Row("A07", {{W, 1, 0, "", 15}}));
    t.Setze(Row("08", {{W, 1, 0, "", 20}}));
    t.Setze(Row("C", {{W, 1, 0, "", 25}}));
    // Piece goods by weight: only slots with a piece unit qualify.
    t.Setze(Row("P", {{W, 1, 299, "ST", 3}, {W, 300, 0, "g", 4}, {W, 300, 0, "STK", 5}, {Q, 1, 0, "ST", 50}}));
}

} // namespace orvo::test
