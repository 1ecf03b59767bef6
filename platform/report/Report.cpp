/*
 * Implements what a report does as a whole: managing its pages, loading and saving through the XML
 * reader and writer, keeping a list of data sets it does not own, and running a preparation.
 * Preparation fills m_prepared, which export and print then read. Loading parses into a temporary
 * report and assigns only on success, so a failed load leaves the current report unchanged.
 */
#include "platform/report/Report.h"

#include "platform/report/ReportDataSet.h"
#include "platform/report/ReportExport.h"
#include "platform/report/ReportPrint.h"
#include "platform/report/ReportRun.h"
#include "platform/report/ReportXml.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace orvo::report {

Report::Report()
{
    setName(QStringLiteral("Report"));
}

Report::~Report() = default;

ReportPage *Report::addPage()
{
    auto page = std::make_unique<ReportPage>();
    // Numbered from the current page count; with two pages the new one is named "Page3".
    page->setName(QStringLiteral("Page%1").arg(pages().size() + 1));
    return static_cast<ReportPage *>(addChild(std::move(page)));
}

QString Report::displayName() const
{
    return fileName.isEmpty() ? name() : QFileInfo(fileName).fileName();
}

void Report::clear()
{
    while (childCount() > 0)
        takeChild(child(0));
    // A freshly constructed report supplies the default property values, including the name
    // "Report".
    Report empty;
    copyPropertiesFrom(empty);
    variables.clear();
    dataSetNames.clear();
    fileName.clear();
    clearPrepared();
    // A cleared report always keeps one page.
    addPage();
}

void Report::assign(const Report &other)
{
    while (childCount() > 0)
        takeChild(child(0));
    copyPropertiesFrom(other);
    // Children are cloned, so the two reports share no items. Data sets and prepared pages are not
    // taken over.
    for (int i = 0; i < other.childCount(); ++i)
        addChild(other.child(i)->clone());
    variables = other.variables;
    dataSetNames = other.dataSetNames;
    fileName = other.fileName;
}

ReportResult Report::loadFromData(const QByteArray &data, const QString &sourceName)
{
    Report loaded;
    const ReportResult r = ReadReportXml(data, sourceName, loaded);
    if (!r)
        return r;
    // Set before assign, because assign copies fileName from loaded.
    loaded.fileName = sourceName;
    assign(loaded);
    // Pages prepared from the previous content are dropped.
    clearPrepared();
    return r;
}

ReportResult Report::load(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return ReportResult::failure(ErrorKind::FileNotLoaded,
                                     QStringLiteral("Die Berichtsdatei \"%1\" kann nicht gelesen werden: %2").arg(file, f.errorString()),
                                     file);
    return loadFromData(f.readAll(), file);
}

QByteArray Report::saveToData() const
{
    return WriteReportXml(*this);
}

ReportResult Report::save(const QString &file)
{
    // An empty argument saves back to fileName; if both are empty, the save fails.
    const QString target = file.isEmpty() ? fileName : file;
    QSaveFile f(target);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write keeps the old file.
    if (target.isEmpty() || !f.open(QIODevice::WriteOnly) || f.write(saveToData()) < 0 || !f.commit())
        return ReportResult::failure(ErrorKind::FileNotSaved,
                                     QStringLiteral("Der Bericht kann nicht in \"%1\" gespeichert werden: %2").arg(target, f.errorString()),
                                     target);
    // Updated only after a successful commit.
    fileName = target;
    return ReportResult::success();
}

void Report::addDataSet(ReportDataSet *dataSet)
{
    // Null pointers and repeats are ignored.
    if (dataSet && !m_dataSets.contains(dataSet))
        m_dataSets.append(dataSet);
}

void Report::removeDataSet(ReportDataSet *dataSet)
{
    m_dataSets.removeAll(dataSet);
}

ReportDataSet *Report::findDataSet(const QString &userName) const
{
    for (ReportDataSet *ds : m_dataSets)
        if (ds->enabled && ds->userName.compare(userName.trimmed(), Qt::CaseInsensitive) == 0)
            return ds;
    return nullptr;
}

ReportResult Report::prepare(bool append)
{
    // A nested call fails instead of starting a second run.
    if (m_preparing)
        return ReportResult::failure(ErrorKind::Script, QStringLiteral("Der Bericht \"%1\" wird schon aufbereitet").arg(displayName()));
    m_preparing = true;
    // Cleared so a stop from an earlier run does not end this one.
    m_stopRequested = false;
    const ReportResult r = ReportRun(*this, append).run();
    m_preparing = false;
    return r;
}

ReportResult Report::exportTo(const ExportOptions &options) const
{
    // Uses whatever the last prepare left; without one, the page list is empty.
    return ExportReport(m_prepared, options, displayName());
}

ReportResult Report::print(const PrintOptions &options) const
{
    return PrintReport(m_prepared, options, printerName, displayName());
}

} // namespace orvo::report
