/*
 * Turns one designer object into the page items the renderer draws, using design-time values
 * instead of evaluated data. DesignItems fills a LaidObject with content built for the object's
 * kind. Memo text stays unexpanded, and barcodes and QR bills get sample data where their own data
 * does not serve. EmitItems then places the result at the given origin in millimetres.
 */
#include "platform/reportui/DesignItems.h"

#include "platform/report/Barcodes.h"
#include "platform/report/ObjectLayout.h"
#include "platform/report/QrBillObject.h"
#include "platform/report/TextLayout.h"

namespace orvo::report {

namespace {

MemoContent memoContent(const Memo &memo)
{
    MemoContent c = MemoStyle(memo);
    // Expressions are not broken into lines; one too long for its object shows its start.
    const bool expressions = memo.allowExpressions && memo.text.contains(QLatin1Char('['));
    // Text containing '[' with expressions allowed is not word-wrapped. The available width is the
    // object's width minus the gap on each side.
    if (!memo.text.isEmpty())
        c.lines = BreakText(c.font, memo.text, memo.width - 2 * memo.gapX, memo.wordWrap && !expressions);
    // If any line is too wide, alignment is reset to 0 for the whole memo.
    for (const QString &line : c.lines)
        if (TextWidth(c.font, line) > memo.width - 2 * memo.gapX)
            c.hAlign = 0;
    return c;
}

// Barcodes whose data is an expression show a sample.
BarcodeContent barcodeContent(const Barcode &barcode)
{
    BarcodeContent c;
    QString error;
    // When the expression does not encode, a fixed sample is encoded instead, one for EAN-13 and
    // another for every other symbology.
    if (!EncodeBarcode(barcode, barcode.expression, c, error))
        EncodeBarcode(barcode, barcode.symbology == Barcode::EAN13 ? QStringLiteral("400638133393") : QStringLiteral("QR"),
                      c, error);
    return c;
}

// The bill with its texts as written; a sample account and reference where expressions stand.
QrBillContent qrBillContent(const QrBillObject &o)
{
    QrBillContent c;
    QrBillData &b = c.bill;
    // An account that is not a valid IBAN is replaced by a fixed sample account.
    b.account = IsValidIban(o.account) ? o.account : QStringLiteral("CH44 3199 9123 0008 8901 2");
    b.creditor = QrBillAddress{o.creditorName, o.creditorStreet, o.creditorHouseNo, o.creditorPostalCode, o.creditorTown,
                               o.creditorCountry};
    b.debtor = QrBillAddress{o.debtorName, o.debtorStreet, o.debtorHouseNo, o.debtorPostalCode, o.debtorTown, o.debtorCountry};
    b.currency = o.currency;
    bool ok = false;
    b.amount = o.amount.toDouble(&ok);
    // An amount that is empty or not a number leaves the bill without an amount.
    b.hasAmount = ok;
    const bool qr = IsQrIban(b.account);
    // Unless NON is chosen, the type follows the account: QRR when IsQrIban accepts it, SCOR
    // otherwise. The reference itself is always a sample built from "1".
    b.referenceType = o.referenceType == QrBillObject::NON ? QrBillData::ReferenceType::NON
                    : qr ? QrBillData::ReferenceType::QRR
                         : QrBillData::ReferenceType::SCOR;
    b.reference = qr ? BuildQrrReference(QStringLiteral("1")) : BuildScorReference(QStringLiteral("1"));
    b.message = o.message;
    b.billInformation = o.billInformation;
    c.language = QrBillLanguage(int(o.language));
    c.separatorLines = o.separatorLines;
    return c;
}

} // namespace

QList<PageItem> DesignItems(const ReportView &object, const QPointF &origin)
{
    LaidObject laid;
    // LaidObject needs a non-const pointer; nothing here changes the object.
    laid.object = const_cast<ReportView *>(&object);
    laid.designRect = laid.rect = object.rect();
    if (auto *memo = qobject_cast<const Memo *>(&object))
        laid.content = memoContent(*memo);
    else if (auto *picture = qobject_cast<const Picture *>(&object)) {
        PictureContent p{{}, picture->keepAspect, picture->center};
        // Image data that fails to load leaves the image null.
        p.image.loadFromData(picture->data);
        laid.content = p;
    } else if (auto *barcode = qobject_cast<const Barcode *>(&object))
        laid.content = barcodeContent(*barcode);
    else if (auto *bill = qobject_cast<const QrBillObject *>(&object)) {
        laid.content = qrBillContent(*bill);
        // A QR bill is laid out at its fixed size, while designRect keeps the stored rectangle.
        laid.rect.setSize(QSizeF(QrBillObject::kWidth, QrBillObject::kHeight));
    }
    QList<PageItem> items;
    EmitItems(laid, origin, items);
    for (PageItem &item : items)
        item.printable = true; // the designer shows everything
    return items;
}

} // namespace orvo::report
