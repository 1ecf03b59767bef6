/*
 * Maps each band kind to the German caption the designer shows.
 */
#include "platform/report/ReportBand.h"

namespace orvo::report {

QString ReportBand::kindCaption(BandKind kind)
{
    switch (kind) {
    case ReportTitle: return QStringLiteral("Berichtstitel");
    case ReportSummary: return QStringLiteral("Berichtszusammenfassung");
    case PageHeader: return QStringLiteral("Seitenkopf");
    case PageFooter: return QStringLiteral("Seitenfuss");
    case ColumnHeader: return QStringLiteral("Spaltenkopf");
    case ColumnFooter: return QStringLiteral("Spaltenfuss");
    case MasterData: return QStringLiteral("Stammdaten");
    case DetailData: return QStringLiteral("Detaildaten");
    case GroupHeader: return QStringLiteral("Gruppenkopf");
    case GroupFooter: return QStringLiteral("Gruppenfuss");
    case DataHeader: return QStringLiteral("Datenkopf");
    case DataFooter: return QStringLiteral("Datenfuss");
    }
    // A value outside the enumeration gives an empty caption.
    return {};
}

} // namespace orvo::report
