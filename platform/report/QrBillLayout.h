#pragma once
// Draws a QR-bill: receipt (62 mm) and payment part (148 mm) of 105 mm height, with the
// Swiss QR code (46 mm, error correction M, Swiss cross), headings in the bill's language,
// separation lines with scissors, and corner marks where the payer writes by hand.

#include "platform/report/PreparedReport.h"
#include "platform/report/SwissQrBill.h"

namespace orvo::report {

enum class QrBillLanguage { German, French, Italian, English };

struct QrBillHeadings
{
    QString paymentPart, receipt, account, reference, additionalInfo, payableBy, payableByBlank, currency, amount,
        acceptancePoint;
};

QrBillHeadings HeadingsOf(QrBillLanguage language);

// Items of the bill with its top-left corner at origin (millimetres on the page).
// False with the reason when the QR code cannot be made.
bool LayoutQrBill(const QrBillData &bill, QrBillLanguage language, bool separatorLines, const QPointF &origin,
                  const QString &objectName, QList<PageItem> &items, QString &error);

} // namespace orvo::report
