#pragma once
// A report data set over a table or query of the dataset layer. A walk opens a closed data
// set; nothing here closes it, so the program's tables stay open after a report.

#include "platform/report/ReportDataSet.h"

#include <QPointer>

namespace orvo::db {
class DataSet;
}

namespace orvo::report {

// The user name of a table's report data set: blanks left out, 'ä', 'ö', 'ü' and 'ß' written
// as "ae", "oe", "ue" and "ss".
QString ReportNameOfTable(const QString &tableName);

class DbReportDataSet : public ReportDataSet
{
public:
    DbReportDataSet(const QString &userName, orvo::db::DataSet *dataSet);

    orvo::db::DataSet *dataSet() const { return m_dataSet.data(); }
    void setDataSet(orvo::db::DataSet *dataSet) { m_dataSet = dataSet; }

    QStringList fieldNames() const override;
    void open() override;

protected:
    QVariant fieldValue(const QString &field) const override;
    void doFirst() override;
    void doNext() override;
    bool doEof() const override;

private:
    QPointer<orvo::db::DataSet> m_dataSet;
};

} // namespace orvo::report
