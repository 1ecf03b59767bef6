/*
 * Declares the two objects a script reaches during a run. One covers the report's properties, its
 * variables, object lookup and export; the other covers the running page, line and free space,
 * plus page-break and stop requests. Both hold references to the Report and to a RunControl, so
 * neither may outlive them, and each non-constant property is read from them again on every
 * access.
 */
#pragma once
// The objects "Report" and "Engine" that report scripts see during a run.

#include <QObject>
#include <QVariant>

namespace orvo::report {

class Report;

// What the running preparation lets scripts steer.
class RunControl
{
public:
    // The preparation implements this interface, and the engine object reads every one of its
    // values live.
    virtual ~RunControl() = default;
    virtual int pageNo() const = 0;
    // Gives the line number of the innermost running data band, or 0 when none is running.
    virtual int lineNo() const = 0;
    virtual double freeSpace() const = 0;
    // Only records the request; the run itself decides where the page break happens.
    virtual void requestNewPage() = 0;
    virtual QObject *findObject(const QString &name) const = 0;
};

class ScriptReportApi : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Name READ name CONSTANT)
    Q_PROPERTY(QString FileName READ fileName CONSTANT)
    Q_PROPERTY(bool DesignPreview READ designPreview CONSTANT)
    Q_PROPERTY(int PreparedPages READ preparedPages)
public:
    ScriptReportApi(Report &report, RunControl &run) : m_report(report), m_run(run) {}

    QString name() const;
    QString fileName() const;
    bool designPreview() const;
    // Not CONSTANT, because the count grows while the run writes pages.
    int preparedPages() const;

    Q_INVOKABLE QVariant Variable(const QString &name) const;
    Q_INVOKABLE void SetVariable(const QString &name, const QVariant &value);
    Q_INVOKABLE QObject *FindObject(const QString &name) const { return m_run.findObject(name); }
    // Exports the pages prepared so far; in OnAfterPrint of the report that is all of them.
    Q_INVOKABLE bool Export(const QString &format, const QString &fileName, const QString &pages = {});
    Q_INVOKABLE QString LastError() const { return m_lastError; }

private:
    Report &m_report;
    RunControl &m_run;
    QString m_lastError;
};

class ScriptEngineApi : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int Page READ page)
    Q_PROPERTY(int Line READ line)
    Q_PROPERTY(double FreeSpace READ freeSpace)
public:
    ScriptEngineApi(Report &report, RunControl &run) : m_report(report), m_run(run) {}

    int page() const { return m_run.pageNo(); }
    int line() const { return m_run.lineNo(); }
    double freeSpace() const { return m_run.freeSpace(); }

    Q_INVOKABLE void NewPage() { m_run.requestNewPage(); }
    // This is the only member that uses m_report, and it asks the report to stop.
    Q_INVOKABLE void StopReport();

private:
    Report &m_report;
    RunControl &m_run;
};

} // namespace orvo::report
