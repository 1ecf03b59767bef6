#pragma once
// The contact persons of an address: the list in "AnsprechGroupBox" and the remark of the
// current person in the box "Info".

#include "masterdata/ui/Orvo_DetailFrame.h"

class QGroupBox;
class QSplitter;
class TDBMemo;

class TOrvo_AnsprechpartnerFrame : public TOrvo_DetailFrame
{
    Q_OBJECT
public:
    explicit TOrvo_AnsprechpartnerFrame(QWidget *parent = nullptr);

    // Imported contact persons get their address number padded to 5 characters.
    void UpdateDataset(orvo::db::DataSet *dataSet, int mode) override;

    QGroupBox *AnsprechGroupBox = nullptr;
    QGroupBox *InfoGroupBox = nullptr;
    TDBMemo *DBMemo_Info = nullptr;
    QSplitter *Splitter = nullptr;

protected:
    // Also SELECT_TS_D with the name in front of the first "_".
    void Activated() override;
};
