/*
 * Walks a data set's rows within a range. Optional hooks replace the built-in first, next and eof,
 * and a link filter skips rows that do not match the master values. m_recNo counts the rows walked
 * and ends the Count and Current ranges. rememberRow keeps a copy of the row, which value()
 * returns while m_showRemembered is set. MemoryDataSet reads fields from an in-memory table.
 */
#include "platform/report/ReportDataSet.h"

namespace orvo::report {

ReportDataSet::~ReportDataSet() = default;

void ReportDataSet::resetRange()
{
    rangeBegin = RangeBegin::First;
    rangeEnd = RangeEnd::Last;
    rangeEndCount = 0;
    // The hooks are cleared too, so a reset returns to the built-in walk.
    onFirst = nullptr;
    onNext = nullptr;
    onCheckEof = nullptr;
}

void ReportDataSet::first()
{
    m_recNo = 0;
    open();
    // A Count range of zero positions nothing; without an eof hook, eof() is then true because 0
    // >= 0.
    if (rangeEnd == RangeEnd::Count && rangeEndCount <= 0)
        return;
    if (onFirst) {
        onFirst(*this);
        return;
    }
    // Any other rangeBegin keeps the current row as the first one.
    if (rangeBegin == RangeBegin::First)
        doFirst();
    skipUnlinked();
}

void ReportDataSet::next()
{
    ++m_recNo;
    // A walk that has its rows stops here; hooks are never asked for a row beyond them.
    if ((rangeEnd == RangeEnd::Count && m_recNo >= rangeEndCount) || (rangeEnd == RangeEnd::Current && m_recNo >= 1))
        return;
    if (onNext) {
        onNext(*this);
        return;
    }
    doNext();
    skipUnlinked();
}

bool ReportDataSet::eof()
{
    if (onCheckEof)
        return onCheckEof(*this);
    switch (rangeEnd) {
    case RangeEnd::Count:
        return m_recNo >= rangeEndCount || doEof();
    case RangeEnd::Current:
        return m_recNo >= 1 || doEof();
    case RangeEnd::Last:
        break;
    }
    return doEof();
}

void ReportDataSet::setLink(const QStringList &fields, const QVariantList &values)
{
    m_linkFields = fields;
    m_linkValues = values;
}

QVariant ReportDataSet::value(const QString &field) const
{
    // Looked up by lower-case name; a name missing from the copy gives an invalid QVariant.
    if (m_showRemembered)
        return m_remembered.value(field.toLower());
    return fieldValue(field);
}

void ReportDataSet::rememberRow()
{
    m_remembered.clear();
    // The copy is taken with the flag off, so value() keeps returning live fields until the flag
    // is set.
    m_showRemembered = false;
    for (const QString &name : fieldNames())
        m_remembered.insert(name.toLower(), fieldValue(name));
}

bool ReportDataSet::hasField(const QString &name) const
{
    return fieldNames().contains(name, Qt::CaseInsensitive);
}

bool ReportDataSet::linkMatches() const
{
    for (qsizetype i = 0; i < m_linkFields.size(); ++i) {
        const QVariant v = fieldValue(m_linkFields[i]);
        const QVariant &want = m_linkValues.at(i);
        // Text keys match without regard to case, as the dataset layer's master links do.
        if (v.typeId() == QMetaType::QString || want.typeId() == QMetaType::QString) {
            if (v.toString().compare(want.toString(), Qt::CaseInsensitive) != 0)
                return false;
        } else if (v != want) {
            return false;
        }
    }
    return true;
}

void ReportDataSet::skipUnlinked()
{
    if (m_linkFields.isEmpty())
        return;
    // Calls doNext directly, so skipped rows bypass the hooks and do not count in m_recNo.
    while (!doEof() && !linkMatches())
        doNext();
}

MemoryDataSet::MemoryDataSet(const QString &userName, const QStringList &columns, const QList<QVariantList> &rows)
    : ReportDataSet(userName), m_columns(columns), m_rows(rows)
{
}

QVariant MemoryDataSet::fieldValue(const QString &field) const
{
    // Outside the rows, for an unknown column or for a row shorter than the columns, the result is
    // an invalid QVariant; the first column whose name matches without regard to case wins.
    if (m_current < 0 || m_current >= m_rows.size())
        return {};
    for (qsizetype i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].compare(field, Qt::CaseInsensitive) == 0)
            return m_rows[m_current].value(i);
    return {};
}

} // namespace orvo::report
