#pragma once
// A report: its pages, script, variables and data sets, and what can be done with it (load,
// save, prepare, export, print). Preparing runs the script once and leaves pages of drawing
// primitives in prepared(), which the preview, the printer and the exports use.

#include "platform/report/FunctionRegistry.h"
#include "platform/report/PreparedReport.h"
#include "platform/report/ReportPage.h"
#include "platform/report/ReportTypes.h"
#include "platform/report/ReportVariables.h"

#include <functional>

namespace orvo::report {

class ReportDataSet;
struct ExportOptions;
struct PrintOptions;

class Report : public ReportItem
{
    Q_OBJECT
    Q_CLASSINFO("XmlElements", "Description,Script")
    Q_PROPERTY(QString Description MEMBER description)
    Q_PROPERTY(QString Script MEMBER script)
    Q_PROPERTY(QString PrinterName MEMBER printerName)
public:
    Report();
    ~Report() override;

    QString typeName() const override { return QStringLiteral("Report"); }
    bool acceptsChild(const ReportItem &item) const override { return qobject_cast<const ReportPage *>(&item); }
    QList<ReportPage *> pages() const { return childrenOf<ReportPage>(); }
    ReportPage *addPage();

    QString description;   // free text; label definitions keep their parameters here
    QString script;        // JavaScript with event handlers and a main part
    QString printerName;   // the printer the report was made for
    ReportVariables variables;
    QStringList dataSetNames; // the data sets the report uses
    QString fileName;      // where it was loaded from or saved to

    // Name for messages: the file name without folder, else the report's name.
    QString displayName() const;

    // Files (XML, UTF-8). A file in another format is refused with error 1000.
    ReportResult load(const QString &fileName);
    ReportResult loadFromData(const QByteArray &data, const QString &sourceName);
    ReportResult save(const QString &fileName = {});
    QByteArray saveToData() const;
    // Empty: one A4 page, no bands, no script, no variables.
    void clear();
    // Takes over pages, script, variables and properties of another report.
    void assign(const Report &other);

    // Data sets by user name; the report does not own them.
    void addDataSet(ReportDataSet *dataSet);
    void removeDataSet(ReportDataSet *dataSet);
    const QList<ReportDataSet *> &dataSets() const { return m_dataSets; }
    ReportDataSet *findDataSet(const QString &userName) const;

    VariableHandler variableHandler; // asked first for every variable of a run
    const FunctionRegistry *functions = &FunctionRegistry::global();
    FormatSettings formats = FormatSettings::fromSystemLocale();
    int scriptBudgetMs = 30000;      // a script call that runs longer is interrupted
    bool designPreview = false;      // a preview from the designer: scripts must not change data
    std::function<void(int pages)> onProgress; // during a run, after each finished page

    // Runs the report once over its data. With append the new pages follow the old ones.
    ReportResult prepare(bool append = false);
    bool isPreparing() const { return m_preparing; }
    // Asked by a script or the program: the running preparation ends after the current band.
    void stop() { m_stopRequested = true; }
    bool stopRequested() const { return m_stopRequested; }
    const PreparedReport &prepared() const { return m_prepared; }
    PreparedReport &prepared() { return m_prepared; }
    void clearPrepared() { m_prepared.pages.clear(); }

    ReportResult exportTo(const ExportOptions &options) const;
    ReportResult print(const PrintOptions &options) const;

private:
    QList<ReportDataSet *> m_dataSets;
    PreparedReport m_prepared;
    bool m_preparing = false;
    bool m_stopRequested = false;
};

} // namespace orvo::report
