#pragma once
// The link between a data set and what shows it: windows, grids and detail tables listen here.

#include <QObject>
#include <functional>

namespace orvo::db {

class DataSet;
class DataSource;
class Field;

// The source's own replaceable handlers, run on the same notifications as the signals. Unlike
// signal connections they can be read and copied: a clone of a source takes over its template's.
struct DataSourceEvents
{
    std::function<void(DataSource &)> stateChange;
    std::function<void(DataSource &, const Field *)> dataChange;
    std::function<void(DataSource &)> updateData;
};

class DataSource : public QObject
{
    Q_OBJECT
public:
    explicit DataSource(DataSet *dataSet = nullptr, QObject *parent = nullptr);
    ~DataSource() override;

    DataSet *dataSet() const { return m_dataSet; }
    void setDataSet(DataSet *dataSet);

    // A disabled source passes no notifications on.
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    // Records are edited only after an explicit Edit or Insert.
    bool autoEdit = false;

    DataSourceEvents events;

signals:
    void stateChanged();
    // field is null when the whole record changed (scroll, refresh, post).
    void dataChanged(const orvo::db::Field *field);
    // Sent before a post so controls write their text back into the fields.
    void updateData();
    void enabledChanged(bool enabled);

private:
    friend class DataSet;
    DataSet *m_dataSet = nullptr;
    bool m_enabled = true;
};

} // namespace orvo::db
