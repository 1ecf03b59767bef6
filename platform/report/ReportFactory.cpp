// Items by their element name, for the file reader, cloning and the designer.
#include "platform/report/QrBillObject.h"
#include "platform/report/Report.h"

namespace orvo::report {

// Element names are compared with case, so "memo" returns null. clone rebuilds every item from its
// typeName through this function, so each typeName the item classes return must appear here.
std::unique_ptr<ReportItem> CreateItem(const QString &typeName)
{
    if (typeName == QLatin1String("Memo"))
        return std::make_unique<Memo>();
    if (typeName == QLatin1String("Band"))
        return std::make_unique<ReportBand>();
    if (typeName == QLatin1String("Page"))
        return std::make_unique<ReportPage>();
    if (typeName == QLatin1String("Line"))
        return std::make_unique<Line>();
    if (typeName == QLatin1String("Shape"))
        return std::make_unique<Shape>();
    if (typeName == QLatin1String("Picture"))
        return std::make_unique<Picture>();
    if (typeName == QLatin1String("Barcode"))
        return std::make_unique<Barcode>();
    if (typeName == QLatin1String("QrBill"))
        return std::make_unique<QrBillObject>();
    if (typeName == QLatin1String("Report"))
        return std::make_unique<Report>();
    return nullptr;
}

} // namespace orvo::report
