/*
 * Links a source to a data set by keeping it in that set's list of sources, and passes each of the
 * source's own signals on to the matching handler in events when one is set.
 */
#include "platform/dataset/DataSource.h"

#include "platform/dataset/DataSet.h"

namespace orvo::db {

DataSource::DataSource(DataSet *dataSet, QObject *parent) : QObject(parent)
{
    setDataSet(dataSet);
    // The handlers are looked up when each signal arrives, so handlers assigned after construction
    // still run.
    connect(this, &DataSource::stateChanged, this, [this] {
        if (events.stateChange)
            events.stateChange(*this);
    });
    connect(this, &DataSource::dataChanged, this, [this](const Field *field) {
        if (events.dataChange)
            events.dataChange(*this, field);
    });
    connect(this, &DataSource::updateData, this, [this] {
        if (events.updateData)
            events.updateData(*this);
    });
}

DataSource::~DataSource()
{
    setDataSet(nullptr);
}

void DataSource::setDataSet(DataSet *dataSet)
{
    // Setting the same set again does nothing; the destructor passes null to leave the set's list.
    if (m_dataSet == dataSet)
        return;
    if (m_dataSet)
        m_dataSet->m_sources.removeAll(this);
    m_dataSet = dataSet;
    if (m_dataSet)
        m_dataSet->m_sources.append(this);
    // Null means the whole record changed, so listeners reread every field when the set is
    // swapped.
    emit dataChanged(nullptr);
}

void DataSource::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    emit enabledChanged(enabled);
}

} // namespace orvo::db
