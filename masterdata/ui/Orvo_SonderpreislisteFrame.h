#pragma once
// The special prices of one customer or of one article: rows of "Sonderpreisliste" linked to
// the window's current record. A new row takes the Name of that record.

#include "masterdata/ui/Orvo_DetailFrame.h"

class TOrvo_SonderpreislisteFrame_1 : public TOrvo_DetailFrame
{
    Q_OBJECT
public:
    explicit TOrvo_SonderpreislisteFrame_1(QWidget *parent = nullptr,
                                           const QString &gridName = QStringLiteral("m_XDG_SonderpreiseADR"));

    void BeginInsert(orvo::db::DataSet *dataSet) override;
};
