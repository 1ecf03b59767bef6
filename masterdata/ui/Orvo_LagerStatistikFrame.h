#pragma once
// The movement journals of the article window's tab "Statistik": the rows of the current
// article in Lagerbewegung (and LagerbewegungIntern when the internal journal is in use), or
// the rows an entry of the movement filter selects, for this article or all.

#include "core/ui/Ob_BaseFrame.h"

class QCheckBox;
class QComboBox;
class TXDGridEditFrame;

namespace orvo::db {
class Table;
}

class TOrvo_LagerStatistikFrame : public TObBaseFrame
{
    Q_OBJECT
public:
    // intern: the internal journal, or none when it is not in use.
    TOrvo_LagerStatistikFrame(orvo::db::Table *journal, orvo::db::Table *intern, QWidget *parent = nullptr);
    ~TOrvo_LagerStatistikFrame() override;

    // Another article became current: the filter is applied to it again.
    void SetArtikel(const QString &artikelNummer);
    // While the article is edited only the plain rows are shown.
    void SetEditing(bool editing);
    // Leaving the article window: back to "all".
    void Reset();

    TXDGridEditFrame *JournalGrid() const { return journal_; }
    TXDGridEditFrame *InternGrid() const { return intern_; }

    QComboBox *CB_BewegungFilter;
    QCheckBox *CB_AllParts;

private:
    void apply();

    TXDGridEditFrame *journal_;
    TXDGridEditFrame *intern_ = nullptr;
    QString artikel_;
    bool editing_ = false;
};
