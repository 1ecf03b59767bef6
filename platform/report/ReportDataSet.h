#pragma once
// A report data set: rows the engine walks by a user name. Adapters bring rows from the
// dataset layer or from memory. The program can narrow a walk with a range or take it over
// with first/next/eof hooks (for example to walk the bookmarks of selected grid rows).

#include <QHash>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace orvo::report {

class ReportDataSet
{
public:
    enum class RangeBegin { First, Current };
    enum class RangeEnd { Last, Current, Count };

    explicit ReportDataSet(const QString &userName) : userName(userName) {}
    virtual ~ReportDataSet();
    ReportDataSet(const ReportDataSet &) = delete;
    ReportDataSet &operator=(const ReportDataSet &) = delete;

    QString userName;
    bool enabled = true;
    RangeBegin rangeBegin = RangeBegin::First;
    RangeEnd rangeEnd = RangeEnd::Last;
    int rangeEndCount = 0; // with RangeEnd::Count
    // Hooks replace the moves of a walk; recNo() tells which row of the walk is asked for.
    std::function<void(ReportDataSet &)> onFirst, onNext;
    std::function<bool(ReportDataSet &)> onCheckEof;

    // Back to all rows without hooks.
    void resetRange();

    void first();
    void next();
    bool eof();
    int recNo() const { return m_recNo; } // 0 for the first row of the walk

    // Only rows whose fields equal the master row's values (a detail without a link of its own).
    void setLink(const QStringList &fields, const QVariantList &values);
    void clearLink() { m_linkFields.clear(); }

    virtual QStringList fieldNames() const = 0;
    bool hasField(const QString &name) const;
    // The value of a field in the current row, field names without regard to case.
    QVariant value(const QString &field) const;

    // Footers printed after the walk moved on (a group footer, the page footer before a
    // new invoice) still show the row they close: the walk keeps it and shows it on demand.
    void rememberRow();
    void showRememberedRow(bool on) { m_showRemembered = on && !m_remembered.isEmpty(); }
    // Opens the rows when they are closed (a walk does this itself).
    virtual void open() {}

protected:
    virtual QVariant fieldValue(const QString &field) const = 0;
    virtual void doFirst() = 0;
    virtual void doNext() = 0;
    virtual bool doEof() const = 0;

private:
    bool linkMatches() const;
    void skipUnlinked();

    int m_recNo = 0;
    QHash<QString, QVariant> m_remembered; // by lower-case field name
    bool m_showRemembered = false;
    QStringList m_linkFields;
    QVariantList m_linkValues;
};

// Rows held in memory (tests, JSON data of the command-line tool).
class MemoryDataSet : public ReportDataSet
{
public:
    MemoryDataSet(const QString &userName, const QStringList &columns, const QList<QVariantList> &rows = {});

    void addRow(const QVariantList &row) { m_rows.append(row); }
    void clearRows()
    {
        m_rows.clear();
        m_current = 0;
        m_eof = true;
    }
    int rowCount() const { return int(m_rows.size()); }

    QStringList fieldNames() const override { return m_columns; }

protected:
    QVariant fieldValue(const QString &field) const override;
    // At the end the last row stays current, so footers and summaries still show it.
    void doFirst() override
    {
        m_current = 0;
        m_eof = m_rows.isEmpty();
    }
    void doNext() override
    {
        if (m_current + 1 < m_rows.size())
            ++m_current;
        else
            m_eof = true;
    }
    bool doEof() const override { return m_eof; }

private:
    QStringList m_columns;
    QList<QVariantList> m_rows;
    int m_current = 0;
    bool m_eof = false;
};

} // namespace orvo::report
