/*
 * Lays out a Swiss QR-bill as page items in millimetres. LayoutQrBill first encodes the payload as
 * a QR symbol, then builds a BillPainter that appends every text, line, box and barcode to the
 * caller's item list, shifted by the origin and tagged with the object name. The receipt takes the
 * left 62 mm and the payment part the rest. informationSections and amountSection draw the content
 * both parts share, sized by each part's PartStyle. Items go into the list in drawing order, so
 * later items paint over earlier ones.
 */
#include "platform/report/QrBillLayout.h"

#include "platform/report/Barcodes.h"
#include "platform/report/TextLayout.h"

namespace orvo::report {

namespace {

constexpr double kBillWidth = 210;
constexpr double kReceiptWidth = 62;
constexpr double kBillHeight = 105;
constexpr double kMargin = 5;
constexpr double kQrSize = 46;
// 25.4 mm per inch over 72 points per inch, so one point is about 0.353 mm.
constexpr double kMmPerPoint = 25.4 / 72.0;

// Text sizes of the two parts: headings are 2 pt smaller than values.
struct PartStyle
{
    double heading, value, gap; // points, points, mm between sections
};
// Receipt: 6 pt headings, 8 pt values and 2.5 mm between sections; the payment part below uses 8
// pt, 10 pt and 3.2 mm.
constexpr PartStyle kReceipt{6, 8, 2.5};
constexpr PartStyle kPayment{8, 10, 3.2};

FontSpec font(double size, bool bold)
{
    FontSpec f;
    f.family = QStringLiteral("Arial");
    f.size = size;
    f.bold = bold;
    return f;
}

// Holds a reference to the caller's item list, so that list must outlive the painter. All
// coordinates passed in are relative to the bill's top-left corner.
class BillPainter
{
public:
    BillPainter(const QPointF &origin, const QString &name, QList<PageItem> &items)
        : m_origin(origin), m_name(name), m_items(items)
    {
    }

    // Lines of text at (x, y); returns the height used.
    double text(double x, double y, double width, const QStringList &lines, const FontSpec &f, int align = 0)
    {
        const FontMetricsMm m = MetricsOf(f);
        // Line pitch is 1.12 times the font size; for 10 pt that is 10 × 1.12 × 0.353 ≈ 3.95 mm.
        const double lineHeight = f.size * 1.12 * kMmPerPoint;
        QStringList broken;
        // Each given line is wrapped to the width on its own, so a value that wraps into three
        // lines makes the rectangle 3 × lineHeight tall.
        for (const QString &line : lines)
            broken += BreakText(f, line, width, true);
        TextItem t;
        t.rect = QRectF(m_origin + QPointF(x, y), QSizeF(width, lineHeight * broken.size()));
        t.lines = broken;
        t.font = f;
        t.hAlign = align;
        // The first baseline sits one ascent below the top, so the tallest glyphs of the first
        // line touch the rectangle's top.
        t.firstBaseline = m.ascent;
        t.lineHeight = lineHeight;
        add(t);
        // Callers add this height to their y to place the next block directly below.
        return t.rect.height();
    }

    void line(const QPointF &from, const QPointF &to, double width = 0.2)
    {
        LineItem l;
        l.from = m_origin + from;
        l.to = m_origin + to;
        l.pen.width = width;
        add(l);
    }

    void box(const QRectF &r, const QColor &fill, BoxItem::Shape shape = BoxItem::Rectangle, int sides = 0)
    {
        BoxItem b;
        b.rect = r.translated(m_origin);
        b.fill = fill;
        b.shape = shape;
        b.sides = sides;
        b.pen.width = 0.3;
        add(b);
    }

    // Corner marks of a field the payer fills in by hand.
    void cornerMarks(const QRectF &r)
    {
        // Each corner gets two 0.26 mm strokes of 3 mm, one along each edge, both pointing into
        // the field.
        const double len = 3, w = 0.26;
        line(r.topLeft(), r.topLeft() + QPointF(len, 0), w);
        line(r.topLeft(), r.topLeft() + QPointF(0, len), w);
        line(r.topRight(), r.topRight() - QPointF(len, 0), w);
        line(r.topRight(), r.topRight() + QPointF(0, len), w);
        line(r.bottomLeft(), r.bottomLeft() + QPointF(len, 0), w);
        line(r.bottomLeft(), r.bottomLeft() - QPointF(0, len), w);
        line(r.bottomRight(), r.bottomRight() - QPointF(len, 0), w);
        line(r.bottomRight(), r.bottomRight() - QPointF(0, len), w);
    }

    // Scissors on a separation line, blades towards +x (horizontal) or +y (vertical).
    void scissors(const QPointF &centre, bool vertical)
    {
        // Maps (along, across) to (x, y), or to (y, x) for a vertical line, so one set of offsets
        // serves both directions.
        auto at = [&](double along, double across) {
            return vertical ? centre + QPointF(across, along) : centre + QPointF(along, across);
        };
        // Two rings of radius 0.7 mm sit 1.6 mm behind the centre, 1.1 mm to each side. The white
        // fill hides the separation line inside them, and sides 1 makes the ellipse draw its
        // outline.
        const double r = 0.7;
        box(QRectF(at(-1.6, -1.1) - QPointF(r, r), QSizeF(2 * r, 2 * r)), Qt::white, BoxItem::Ellipse, 1);
        box(QRectF(at(-1.6, 1.1) - QPointF(r, r), QSizeF(2 * r, 2 * r)), Qt::white, BoxItem::Ellipse, 1);
        // The blades cross from the rings to 2.2 mm ahead of the centre.
        line(at(-1.0, -0.7), at(2.2, 0.5), 0.3);
        line(at(-1.0, 0.7), at(2.2, -0.5), 0.3);
    }

    void qrCode(const QrSymbol &symbol, const QRectF &r)
    {
        BarcodeItem b;
        b.rect = r.translated(m_origin);
        b.kind = BarcodeItem::QrCode;
        // The symbol is square, so the module count across is also the row count.
        b.columns = symbol.size;
        b.modules = symbol.modules;
        // Copies m_payload, which the caller must set before this call.
        b.data = m_payload;
        add(b);
        // Swiss cross in the middle: white border, black square, white cross.
        const QPointF c = r.center();
        // Added after the barcode so it covers the modules. The 7 mm white square leaves a 0.4 mm
        // white border around the 6.2 mm black one, and two 3.9 × 1.2 mm white bars form the
        // cross.
        box(QRectF(c - QPointF(3.5, 3.5), QSizeF(7, 7)), Qt::white);
        box(QRectF(c - QPointF(3.1, 3.1), QSizeF(6.2, 6.2)), Qt::black);
        box(QRectF(c - QPointF(1.95, 0.6), QSizeF(3.9, 1.2)), Qt::white);
        box(QRectF(c - QPointF(0.6, 1.95), QSizeF(1.2, 3.9)), Qt::white);
    }

    QString m_payload;

private:
    // Every item is printable and carries the object name of the bill.
    template <class T> void add(const T &data) { m_items.append(PageItem{data, m_name, true}); }

    QPointF m_origin;
    QString m_name;
    QList<PageItem> &m_items;
};

QString formattedReference(const QrBillData &bill)
{
    // NON, and any value not listed, gives an empty string.
    switch (bill.referenceType) {
    case QrBillData::ReferenceType::QRR: return FormatQrrReference(bill.reference);
    case QrBillData::ReferenceType::SCOR: return FormatScorReference(bill.reference);
    case QrBillData::ReferenceType::NON: break;
    }
    return {};
}

// Account, reference, further information and payer of one part; returns the y below them.
double informationSections(BillPainter &p, const QrBillData &bill, const QrBillHeadings &h, const PartStyle &s,
                           double x, double y, double width, bool withMessage, const QSizeF &blankPayer)
{
    // y moves down by each text block's height; the section gap follows each value block, not each
    // heading.
    const FontSpec heading = font(s.heading, true), value = font(s.value, false);
    y += p.text(x, y, width, {h.account}, heading);
    // The IBAN and the creditor's address lines form one text item.
    y += p.text(x, y, width, QStringList{FormatIban(bill.account)} + bill.creditor.displayLines(), value) + s.gap;
    if (bill.referenceType != QrBillData::ReferenceType::NON) {
        y += p.text(x, y, width, {h.reference}, heading);
        y += p.text(x, y, width, {formattedReference(bill)}, value) + s.gap;
    }
    // Only the payment part passes withMessage. The section appears when the trimmed message or
    // bill information is non-empty; both are listed, message first.
    if (withMessage && (!bill.message.trimmed().isEmpty() || !bill.billInformation.trimmed().isEmpty())) {
        QStringList info;
        if (!bill.message.trimmed().isEmpty())
            info << bill.message.trimmed();
        if (!bill.billInformation.trimmed().isEmpty())
            info << bill.billInformation.trimmed();
        y += p.text(x, y, width, {h.additionalInfo}, heading);
        y += p.text(x, y, width, info, value) + s.gap;
    }
    // Without a debtor, the blank-field heading is followed by 0.8 mm, then corner marks of the
    // blank size, and y advances by that size.
    if (bill.debtor.isEmpty()) {
        y += p.text(x, y, width, {h.payableByBlank}, heading) + 0.8;
        p.cornerMarks(QRectF(QPointF(x, y), blankPayer));
        y += blankPayer.height();
    } else {
        y += p.text(x, y, width, {h.payableBy}, heading);
        y += p.text(x, y, width, bill.debtor.displayLines(), value);
    }
    // LayoutQrBill places sections at fixed y values and ignores this result.
    return y;
}

// Currency and amount, or corner marks for a hand-written amount.
void amountSection(BillPainter &p, const QrBillData &bill, const QrBillHeadings &h, const PartStyle &s, double x,
                   double y, double amountX, const QRectF &blankAmount)
{
    const FontSpec heading = font(s.heading, true), value = font(s.value, false);
    const double head = p.text(x, y, 15, {h.currency}, heading);
    p.text(amountX, y, 35, {h.amount}, heading);
    p.text(x, y + head + 0.5, 15, {bill.currency}, value);
    // Without an amount, corner marks at blankAmount take the place of the amount value.
    if (bill.hasAmount)
        p.text(amountX, y + head + 0.5, 40, {FormatQrAmount(bill.amount)}, value);
    else
        p.cornerMarks(blankAmount);
}

} // namespace

// German is both the explicit case and the result for any other value.
QrBillHeadings HeadingsOf(QrBillLanguage language)
{
    switch (language) {
    case QrBillLanguage::French:
        return {"Section paiement", "Récépissé",           "Compte / Payable à", "Référence",
                "Informations supplémentaires", "Payable par", "Payable par (nom/adresse)", "Monnaie",
                "Montant", "Point de dépôt"};
    case QrBillLanguage::Italian:
        return {"Sezione pagamento", "Ricevuta",              "Conto / Pagabile a", "Riferimento",
                "Informazioni supplementari", "Pagabile da", "Pagabile da (nome/indirizzo)", "Valuta",
                "Importo", "Punto di accettazione"};
    case QrBillLanguage::English:
        return {"Payment part", "Receipt", "Account / Payable to", "Reference", "Additional information",
                "Payable by", "Payable by (name/address)", "Currency", "Amount", "Acceptance point"};
    case QrBillLanguage::German:
        break;
    }
    return {"Zahlteil", "Empfangsschein", "Konto / Zahlbar an", "Referenz", "Zusätzliche Informationen",
            "Zahlbar durch", "Zahlbar durch (Name/Adresse)", "Währung", "Betrag", "Annahmestelle"};
}

bool LayoutQrBill(const QrBillData &bill, QrBillLanguage language, bool separatorLines, const QPointF &origin,
                  const QString &objectName, QList<PageItem> &items, QString &error)
{
    // Versions 7-13 and 21-25 have an alignment pattern in the middle, under the Swiss cross,
    // which trips simpler scanners; 14-20 have none there and hold up to 666 bytes.
    QrSymbol symbol;
    const QString payload = QrBillPayload(bill);
    // A failure leaves EncodeQr's reason in error, and no items are added.
    if (!EncodeQr(payload.toUtf8(), QrLevel::M, symbol, error, 25))
        return false;
    // A symbol below version 14 is encoded again with 14 as the extra argument. This second
    // attempt can also fail with a reason.
    if (symbol.version < 14 && !EncodeQr(payload.toUtf8(), QrLevel::M, symbol, error, 25, 14))
        return false;

    const QrBillHeadings h = HeadingsOf(language);
    BillPainter p(origin, objectName, items);
    // Must be set before qrCode, which copies it into the barcode item.
    p.m_payload = payload;
    // White ground, so the bill stays readable over a background picture.
    p.box(QRectF(0, 0, kBillWidth, kBillHeight), Qt::white);

    // Receipt.
    const double receiptText = kReceiptWidth - 2 * kMargin;
    p.text(kMargin, kMargin, receiptText, {h.receipt}, font(11, true));
    // The receipt's sections start at y 12 without additional information; a blank payer field is
    // 52 × 20 mm.
    informationSections(p, bill, h, kReceipt, kMargin, 12, receiptText, false, QSizeF(52, 20));
    // Amounts sit at y 68 with the amount column at x 22; the blank amount field spans 27–57 mm
    // across and 70.5–80.5 mm down.
    amountSection(p, bill, h, kReceipt, kMargin, 68, 22, QRectF(27, 70.5, 30, 10));
    // Alignment 2 places the acceptance point at the right edge of the receipt text.
    p.text(kMargin, 82, receiptText, {h.acceptancePoint}, font(kReceipt.heading, true), 2);

    // Payment part.
    const double left = kReceiptWidth + kMargin;
    p.text(left, kMargin, 51, {h.paymentPart}, font(11, true));
    // The 46 mm code spans y 17 to 63, ending above the amount section at y 68.
    p.qrCode(symbol, QRectF(left, 17, kQrSize, kQrSize));
    amountSection(p, bill, h, kPayment, left, 68, left + 14, QRectF(left + 10, 72, 40, 15));
    // Information starts at 118 mm, leaving 210 − 5 − 118 = 87 mm of width.
    const double infoLeft = kReceiptWidth + 56;
    informationSections(p, bill, h, kPayment, infoLeft, kMargin, kBillWidth - kMargin - infoLeft, true, QSizeF(65, 25));

    // Drawn last, so the scissors' white rings cover the lines. Scissors sit 8 mm along the top
    // line and 8 mm down the line between the parts.
    if (separatorLines) {
        p.line(QPointF(0, 0), QPointF(kBillWidth, 0));
        p.line(QPointF(kReceiptWidth, 0), QPointF(kReceiptWidth, kBillHeight));
        p.scissors(QPointF(8, 0), false);
        p.scissors(QPointF(kReceiptWidth, 8), true);
    }
    return true;
}

} // namespace orvo::report
