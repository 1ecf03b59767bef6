#pragma once
// A band: a horizontal strip of a page that prints once, per page or per data row.

#include "platform/report/ReportObjects.h"

namespace orvo::report {

class ReportBand : public ReportItem
{
    Q_OBJECT
    Q_PROPERTY(BandKind Kind MEMBER kind)
    Q_PROPERTY(double Height MEMBER height)
    Q_PROPERTY(QString DataSet MEMBER dataSet)
    Q_PROPERTY(int RowCount MEMBER rowCount)
    Q_PROPERTY(QString MasterBand MEMBER masterBand)
    Q_PROPERTY(QString MasterFields MEMBER masterFields)
    Q_PROPERTY(QString DataBand MEMBER dataBand)
    Q_PROPERTY(QString GroupHeader MEMBER groupHeader)
    Q_PROPERTY(QString Condition MEMBER condition)
    Q_PROPERTY(bool StartNewPage MEMBER startNewPage)
    Q_PROPERTY(bool ResetPageNumbers MEMBER resetPageNumbers)
    Q_PROPERTY(bool PrintOnFirstPage MEMBER printOnFirstPage)
    Q_PROPERTY(bool PrintOnLastPage MEMBER printOnLastPage)
    Q_PROPERTY(bool RepeatOnEveryPage MEMBER repeatOnEveryPage)
    Q_PROPERTY(bool PrintAtBottom MEMBER printAtBottom)
    Q_PROPERTY(bool PrintIfEmpty MEMBER printIfEmpty)
    Q_PROPERTY(bool AllowSplit MEMBER allowSplit)
public:
    enum BandKind {
        ReportTitle,
        ReportSummary,
        PageHeader,
        PageFooter,
        ColumnHeader,
        ColumnFooter,
        MasterData,
        DetailData,
        GroupHeader,
        GroupFooter,
        DataHeader,
        DataFooter,
    };
    Q_ENUM(BandKind)

    QString typeName() const override { return QStringLiteral("Band"); }
    bool acceptsChild(const ReportItem &item) const override { return qobject_cast<const ReportView *>(&item); }

    bool isDataBand() const { return kind == MasterData || kind == DetailData; }
    QList<ReportView *> objects() const { return childrenOf<ReportView>(); }
    // German caption of a band kind, as the designer shows it.
    static QString kindCaption(BandKind kind);

    BandKind kind = MasterData;
    double height = 10;
    QString dataSet;          // data bands: user name of the report data set
    int rowCount = 0;         // data bands without data set: prints this many rows
    QString masterBand;       // detail data: the data band it follows (default: the one above)
    QString masterFields;     // "DetailField=MasterField;…": rows of the detail that belong to the master row
    QString dataBand;         // headers, footers and group headers: their data band (default: the nearest)
    QString groupHeader;      // group footers: their group header (default: the nearest open one)
    QString condition;        // group headers: an expression; a new group starts when its value changes
    bool startNewPage = false;     // data and group bands: each row or group after the first starts a page
    bool resetPageNumbers = false; // with a new page: page numbers start again at 1
    bool printOnFirstPage = true;  // page header and footer
    bool printOnLastPage = true;
    bool repeatOnEveryPage = false; // data and group headers are printed again on each new page
    bool printAtBottom = false;     // footers and summary sit at the foot of the page
    bool printIfEmpty = false;      // data bands: header and footer also without rows
    bool allowSplit = false;        // a band taller than the rest of the page continues on the next
};

} // namespace orvo::report
