/*
 * Forwards the script objects to the Report: they read its properties and variables, export its
 * prepared pages and ask it to stop.
 */
#include "platform/report/ScriptApi.h"

#include "platform/report/Report.h"
#include "platform/report/ReportExport.h"

namespace orvo::report {

QString ScriptReportApi::name() const
{
    return m_report.displayName();
}

QString ScriptReportApi::fileName() const
{
    return m_report.fileName;
}

bool ScriptReportApi::designPreview() const
{
    return m_report.designPreview;
}

int ScriptReportApi::preparedPages() const
{
    return int(m_report.prepared().pages.size());
}

QVariant ScriptReportApi::Variable(const QString &name) const
{
    QVariant value;
    // The run's variable handler answers first; when it declines, the report's list is used, which
    // gives an invalid QVariant for an unknown name.
    if (m_report.variableHandler && m_report.variableHandler(name, value))
        return value;
    return m_report.variables.value(name);
}

void ScriptReportApi::SetVariable(const QString &name, const QVariant &value)
{
    // Uses the overload without a category, so a new variable joins the nameless category.
    m_report.variables.set(name, value);
}

bool ScriptReportApi::Export(const QString &format, const QString &fileName, const QString &pages)
{
    ExportOptions options;
    options.format = format;
    options.fileName = fileName;
    options.pageRange = pages;
    const ReportResult r = m_report.exportTo(options);
    // A successful result has empty text, so each successful export clears LastError.
    m_lastError = r.text;
    return r.ok();
}

void ScriptEngineApi::StopReport()
{
    m_report.stop();
}

} // namespace orvo::report
