#pragma once
// A page template: paper, margins, background and label columns, with its bands.

#include "platform/report/ReportBand.h"

#include <QSizeF>

namespace orvo::report {

class ReportPage : public ReportItem
{
    Q_OBJECT
    Q_PROPERTY(double PaperWidth MEMBER paperWidth)
    Q_PROPERTY(double PaperHeight MEMBER paperHeight)
    Q_PROPERTY(PageOrientation Orientation MEMBER orientation)
    Q_PROPERTY(double LeftMargin MEMBER leftMargin)
    Q_PROPERTY(double TopMargin MEMBER topMargin)
    Q_PROPERTY(double RightMargin MEMBER rightMargin)
    Q_PROPERTY(double BottomMargin MEMBER bottomMargin)
    Q_PROPERTY(QString BackgroundFile MEMBER backgroundFile)
    Q_PROPERTY(QByteArray BackgroundPicture MEMBER backgroundPicture)
    Q_PROPERTY(int Columns MEMBER columns)
    Q_PROPERTY(double ColumnGap MEMBER columnGap)
    Q_PROPERTY(double RowGap MEMBER rowGap)
    Q_PROPERTY(bool TitleBeforeHeader MEMBER titleBeforeHeader)
public:
    enum PageOrientation { Portrait, Landscape };
    Q_ENUM(PageOrientation)

    QString typeName() const override { return QStringLiteral("Page"); }
    bool acceptsChild(const ReportItem &item) const override { return qobject_cast<const ReportBand *>(&item); }

    QList<ReportBand *> bands() const { return childrenOf<ReportBand>(); }
    // Size as printed: width and height swapped for landscape.
    QSizeF pageSize() const;
    double printableWidth() const { return pageSize().width() - leftMargin - rightMargin; }
    // Width of one label column.
    double columnWidth() const;

    double paperWidth = 210, paperHeight = 297; // A4 in portrait
    PageOrientation orientation = Portrait;
    double leftMargin = 10, topMargin = 10, rightMargin = 10, bottomMargin = 10;
    QString backgroundFile;
    QByteArray backgroundPicture;
    int columns = 1;        // labels: data rows fill the columns from left to right
    double columnGap = 0;
    double rowGap = 0;
    bool titleBeforeHeader = true;
};

} // namespace orvo::report
