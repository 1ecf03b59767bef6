#pragma once
// The piece-goods units ([Lager] Stueckgut), shared by the article, stock, order and web-shop
// rules. A unit in the list counts pieces; any other unit counts weight or volume.

#include <QSet>
#include <QString>

class tOb_MemIniFile;

// The one default of [Lager] Stueckgut; written back when the key is missing.
extern const QString kStueckgutVorgabe;

// Reads [Lager] Stueckgut, writing the default when it is missing.
QString LeseStueckgut(tOb_MemIniFile &ini);

// A unit list: items separated by ',' only (runs count as one), compared without regard to case.
class EinheitenListe
{
public:
    explicit EinheitenListe(const QString &text = kStueckgutVorgabe);

    const QString &Text() const { return m_text; }
    bool Enthaelt(const QString &einheit) const;

private:
    QString m_text;
    QSet<QString> m_items; // folded
};
