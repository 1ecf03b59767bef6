/*
 * Adapts a dataset-layer DataSet to ReportDataSet. Field names and values come from the data set's
 * fields, and first, next and eof are passed straight through. The set is held by QPointer, so
 * every method treats a deleted or missing set as having no fields and no rows.
 */
#include "platform/report/DbReportDataSet.h"

#include "platform/dataset/DataSet.h"

namespace orvo::report {

QString ReportNameOfTable(const QString &tableName)
{
    QString name = tableName;
    // Only blanks and lower-case umlauts and ß change: "Bestell Bücher" becomes "BestellBuecher",
    // while upper-case umlauts stay as they are.
    name.remove(QLatin1Char(' '));
    return name.replace(QStringLiteral("ä"), QStringLiteral("ae"))
        .replace(QStringLiteral("ö"), QStringLiteral("oe"))
        .replace(QStringLiteral("ü"), QStringLiteral("ue"))
        .replace(QStringLiteral("ß"), QStringLiteral("ss"));
}

DbReportDataSet::DbReportDataSet(const QString &userName, orvo::db::DataSet *dataSet)
    : ReportDataSet(userName), m_dataSet(dataSet)
{
}

QStringList DbReportDataSet::fieldNames() const
{
    QStringList out;
    if (m_dataSet)
        for (const orvo::db::Field *f : m_dataSet->fields())
            out.append(f->name());
    return out;
}

QVariant DbReportDataSet::fieldValue(const QString &field) const
{
    // Inactive or empty sets and unknown fields yield an invalid QVariant rather than an error.
    if (!m_dataSet || !m_dataSet->isActive() || m_dataSet->isEmpty())
        return {};
    const orvo::db::Field *f = m_dataSet->findField(field);
    return f ? f->value() : QVariant();
}

void DbReportDataSet::open()
{
    if (m_dataSet && !m_dataSet->isActive())
        m_dataSet->open();
}

void DbReportDataSet::doFirst()
{
    if (m_dataSet)
        m_dataSet->first();
}

void DbReportDataSet::doNext()
{
    if (m_dataSet)
        m_dataSet->next();
}

bool DbReportDataSet::doEof() const
{
    // A missing or closed set counts as at its end, so a walk over it prints no rows.
    return !m_dataSet || !m_dataSet->isActive() || m_dataSet->eof();
}

} // namespace orvo::report
