#pragma once
// Tier rows of the discount table and the interface through which the tier search reads
// them. Keys are found without regard to case, exact match only.

#include <QHash>
#include <QString>
#include <array>
#include <memory>

namespace orvo::sales {

// One of the seven slots of a tier row. A slot whose lower bound is below 1 is never used;
// an upper bound of 0 means no limit; both bounds are inclusive.
struct StaffelStufe
{
    bool mengenstaffel = false; // quantity tier (true) or weight tier (false)
    double von = 0;
    double bis = 0;
    QString einheit;
    double rabatt = 0; // a discount in percent, or a unit price for group-article keys
};

struct StaffelZeile
{
    static constexpr int kStufen = 7;
    QString schluessel;
    std::array<StaffelStufe, kStufen> stufen;
};

// The folded form under which a tier key is compared.
QString StaffelSchluessel(const QString &key);

class IStaffelQuelle
{
public:
    virtual ~IStaffelQuelle() = default;
    // The row whose key equals key without regard to case; nullptr when there is none.
    // The row stays valid until the source is changed or told to forget.
    virtual const StaffelZeile *Zeile(const QString &key) = 0;
};

// Tier rows held in memory.
class StaffelTabelle : public IStaffelQuelle
{
public:
    // A second row with the same key (in any case) replaces the first.
    void Setze(const StaffelZeile &zeile);
    const StaffelZeile *Zeile(const QString &key) override;
    int Anzahl() const { return int(m_rows.size()); }
    void Leeren() { m_rows.clear(); }

private:
    QHash<QString, std::shared_ptr<const StaffelZeile>> m_rows;
};

} // namespace orvo::sales
