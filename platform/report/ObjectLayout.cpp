/*
 * Lays out one report object in two stages. LayOutObject evaluates the object's texts through the
 * ObjectEvaluator and stores the result as one alternative of ObjectContent: memo lines, a loaded
 * image, barcode modules or QR-bill data, together with the rect the object needs. EmitItems later
 * turns that content into page items at the final offset, dispatching on the variant through
 * Emitter. SplitMemo divides a laid-out memo at a page break by whole lines.
 */
#include "platform/report/ObjectLayout.h"

#include "platform/report/Barcodes.h"
#include "platform/report/QrBillObject.h"
#include "platform/report/ReportObjects.h"
#include "platform/report/ValueFormat.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>

namespace orvo::report {

namespace {

// Millimetres per typographic point (1/72 inch), used to turn a barcode module width in mm into a
// font size in points.
constexpr double kMmPerPoint = 25.4 / 72.0;
// Quiet zones, in modules, beside an EAN-13 symbol and around a QR code; each module width is
// derived from the object size including these zones.
constexpr int kEanQuietLeft = 11, kEanQuietRight = 7;
constexpr int kQrQuietModules = 2;

template <class T> void add(QList<PageItem> &items, const T &data, const ReportView &object)
{
    items.append(PageItem{data, object.name(), object.printable});
}

PenSpec penOf(const ReportView &v)
{
    return PenSpec{v.frameWidth, v.frameColor, int(v.frameStyle)};
}

// Emits no box when there is neither a fill nor a frame; otherwise a single box carries both the
// fill and the frame value as its sides.
void emitFrame(const ReportView &v, const QRectF &r, const QColor &fill, QList<PageItem> &items)
{
    if (!fill.isValid() && v.frame == ReportView::NoFrame)
        return;
    BoxItem box;
    box.rect = r;
    box.fill = fill;
    box.sides = int(v.frame);
    box.pen = penOf(v);
    add(items, box, v);
}

// Highlighting replaces the fill when its condition holds. The text is expanded only if
// allowExpressions is set, then broken to the width minus both horizontal gaps. The needed height
// is lines times line height plus both vertical gaps: 3 lines of 4.5 mm with gapY 1 give 15.5 mm.
// canGrow applies it only when larger, canShrink only when smaller, so an empty shrinkable memo
// collapses to height 0.
MemoContent layOutMemo(Memo &memo, ObjectEvaluator &ev, QRectF &rect)
{
    MemoContent c = MemoStyle(memo);
    if (!memo.highlightCondition.trimmed().isEmpty() && ev.isTrue(memo.highlightCondition, memo))
        c.fill = memo.highlightColor;
    const QString text = memo.allowExpressions ? ev.expand(memo.text, memo, memo.displayFormat, memo.hideZeros) : memo.text;
    if (!text.isEmpty())
        c.lines = BreakText(c.font, text, rect.width() - 2 * c.gapX, memo.wordWrap);
    const double needed = c.lines.isEmpty() ? 0 : c.lines.size() * c.metrics.lineHeight + 2 * c.gapY;
    if ((memo.canGrow && needed > rect.height()) || (memo.canShrink && needed < rect.height()))
        rect.setHeight(needed);
    return c;
}

PictureContent layOutPicture(Picture &picture, ObjectEvaluator &ev)
{
    PictureContent c{{}, picture.keepAspect, picture.center};
    // A file name takes precedence over embedded data; a relative path resolves against the report
    // folder, and a name that expands to blank falls back to the embedded data.
    const QString file = ev.expand(picture.fileName, picture).trimmed();
    if (!file.isEmpty()) {
        const QString path = QFileInfo(file).isAbsolute() ? file : QDir(ev.baseFolder()).filePath(file);
        c.image.load(path); // a missing picture of a record prints nothing
    } else if (!picture.data.isEmpty()) {
        c.image.loadFromData(picture.data);
    }
    return c;
}

BarcodeContent layOutBarcode(Barcode &barcode, ObjectEvaluator &ev)
{
    BarcodeContent c;
    QString error;
    // fail() does not return, so an encoding error ends the layout here.
    if (!EncodeBarcode(barcode, ev.expand(barcode.expression, barcode).trimmed(), c, error))
        ev.fail(ErrorKind::Layout,
                QStringLiteral("%1 \"%2\": %3")
                    .arg(barcode.symbology == Barcode::EAN13 ? QStringLiteral("Barcode") : QStringLiteral("QR-Code"),
                         barcode.name(), error),
                barcode.name());
    return c;
}

// An amount as written by a person or by a format: blanks and apostrophes removed, comma as point.
bool amountOf(const QVariant &value, double &amount)
{
    // When NumberOf accepts a value that is not a string, that number stands. Text, even numeric
    // text, is cleaned first, so "1'234,50" becomes "1234.50" and reads as 1234.5.
    if (NumberOf(value, amount) && value.typeId() != QMetaType::QString)
        return true;
    QString text = value.toString().trimmed();
    text.remove(QLatin1Char(' ')).remove(QLatin1Char('\'')).remove(QChar(0x2019)).replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    amount = text.toDouble(&ok);
    return ok;
}

// Expands every text field of the bill, upper-cases the country and currency codes, and defaults
// an empty debtor country to CH.
QrBillContent layOutQrBill(QrBillObject &o, ObjectEvaluator &ev)
{
    auto text = [&](const QString &t) { return ev.expand(t, o).trimmed(); };
    QrBillContent c;
    QrBillData &b = c.bill;
    b.account = text(o.account);
    b.creditor = QrBillAddress{text(o.creditorName),       text(o.creditorStreet), text(o.creditorHouseNo),
                               text(o.creditorPostalCode), text(o.creditorTown),   text(o.creditorCountry).toUpper()};
    b.debtor = QrBillAddress{text(o.debtorName),       text(o.debtorStreet), text(o.debtorHouseNo),
                             text(o.debtorPostalCode), text(o.debtorTown),   text(o.debtorCountry).toUpper()};
    if (b.debtor.country.isEmpty())
        b.debtor.country = QStringLiteral("CH");
    b.currency = text(o.currency).toUpper();
    const QVariant amount = ev.valueOf(o.amount, o);
    // A blank amount leaves hasAmount false, giving a bill without an amount; a non-blank amount
    // that is not a number fails.
    if (!amount.toString().trimmed().isEmpty()) {
        b.hasAmount = amountOf(amount, b.amount);
        if (!b.hasAmount)
            ev.fail(ErrorKind::Layout, QStringLiteral("QR-Rechnung \"%1\": Betrag \"%2\" ist keine Zahl").arg(o.name(), amount.toString()),
                    o.name());
    }
    b.message = text(o.message);
    b.billInformation = text(o.billInformation);

    const bool qrIban = IsQrIban(b.account);
    QString reference = text(o.reference);
    const QString invoice = text(o.invoiceNumber);
    using Kind = QrBillObject::ReferenceKind;
    Kind kind = o.referenceType;
    // Automatic kind: a QR-IBAN forces QRR; otherwise SCOR when a reference or an invoice number
    // is given, and NON when both are empty.
    if (kind == Kind::Automatic)
        kind = qrIban ? Kind::QRR : (reference.isEmpty() && invoice.isEmpty() ? Kind::NON : Kind::SCOR);
    // Only when no reference is given is one built from the invoice number, using the QRR builder
    // for QRR and the SCOR builder for any other kind.
    if (reference.isEmpty() && !invoice.isEmpty()) {
        reference = kind == Kind::QRR ? BuildQrrReference(invoice) : BuildScorReference(invoice);
        if (reference.isEmpty())
            ev.fail(ErrorKind::Layout,
                    QStringLiteral("QR-Rechnung \"%1\": aus der Rechnungsnummer \"%2\" lässt sich keine Referenz bilden")
                        .arg(o.name(), invoice),
                    o.name());
    }
    b.referenceType = kind == Kind::QRR ? QrBillData::ReferenceType::QRR
                    : kind == Kind::SCOR ? QrBillData::ReferenceType::SCOR
                                         : QrBillData::ReferenceType::NON;
    b.reference = kind == Kind::NON ? QString() : reference;
    // The assembled data is checked as a whole; any problems abort the layout with all messages
    // joined by semicolons.
    const QStringList problems = QrBillProblems(b);
    if (!problems.isEmpty())
        ev.fail(ErrorKind::Layout, QStringLiteral("QR-Rechnung \"%1\": %2").arg(o.name(), problems.join(QStringLiteral("; "))),
                o.name());
    c.language = QrBillLanguage(int(o.language));
    c.separatorLines = o.separatorLines;
    return c;
}

void emitMemo(const Memo &memo, const MemoContent &c, const QRectF &r, QList<PageItem> &items)
{
    // Fill and frame go first, so the text items lie over them.
    emitFrame(memo, r, c.fill, items);
    if (c.lines.isEmpty())
        return;
    TextItem t;
    t.rect = r.adjusted(c.gapX, c.gapY, -c.gapX, -c.gapY);
    t.lines = c.lines;
    t.font = c.font;
    t.color = c.color;
    t.hAlign = c.hAlign;
    t.lineHeight = c.metrics.lineHeight;
    const double block = c.lines.size() * c.metrics.lineHeight;
    const double free = t.rect.height() - block;
    // The first baseline is the ascent plus none, half or all of the free height for vAlign 0, 1
    // or 2. Example: a 20 mm memo with gapY 1 gives an 18 mm text rect, and two 5 mm lines leave 8
    // mm free, so centred text starts at ascent + 4.
    t.firstBaseline = c.metrics.ascent + (c.vAlign == 1 ? free / 2 : c.vAlign == 2 ? free : 0);
    add(items, t, memo);
}

void emitPicture(const Picture &picture, const PictureContent &c, const QRectF &r, QList<PageItem> &items)
{
    // The image goes before the frame so the frame lies on top; a picture that failed to load
    // draws only its frame.
    if (!c.image.isNull())
        add(items, ImageItem{r, c.image, c.keepAspect, c.center}, picture);
    emitFrame(picture, r, QColor(), items);
}

void emitEan13(const Barcode &barcode, const BarcodeContent &c, const QRectF &r, QList<PageItem> &items)
{
    // The object width is shared among 11 + columns + 7 modules. With 95 columns, a 56.5 mm wide
    // object gives 56.5 / 113 = 0.5 mm modules.
    const double module = r.width() / (kEanQuietLeft + c.columns + kEanQuietRight);
    FontSpec font;
    font.family = QStringLiteral("Arial");
    // Digits are seven modules high, converted to points, and never below 4 pt: 0.5 mm modules
    // give 3.5 mm, about 9.9 pt.
    font.size = std::max(4.0, module * 7 / kMmPerPoint);
    const FontMetricsMm m = MetricsOf(font);
    // The text band is taken off the bottom of the bar height, and the guard bars get half of it
    // as extension; without text there is no band and no guard list.
    const double textHeight = c.showText ? m.ascent + m.descent : 0;
    BarcodeItem b;
    b.kind = BarcodeItem::Ean13;
    b.rect = QRectF(r.left() + kEanQuietLeft * module, r.top(), c.columns * module, r.height() - textHeight);
    b.guardExtension = textHeight * 0.5;
    b.data = c.data;
    b.columns = c.columns;
    b.modules = c.modules;
    b.color = c.color;
    b.guardBars = c.showText ? Ean13GuardModules() : QList<int>();
    add(items, b, barcode);
    if (!c.showText)
        return;
    // Digits: the first left of the symbol, then six under each half.
    const double textTop = r.bottom() - textHeight;
    auto digits = [&](const QString &text, double left, double width, int align) {
        TextItem t;
        t.rect = QRectF(left, textTop, width, textHeight);
        t.lines = {text};
        t.font = font;
        t.color = c.color;
        t.hAlign = align;
        t.firstBaseline = m.ascent;
        t.lineHeight = m.lineHeight;
        add(items, t, barcode);
    };
    const double x0 = b.rect.left();
    // The first digit is right-aligned in the left quiet zone less one module. Each group of six
    // is centred over 42 modules: the left group after the 3-module start guard, the right group
    // 50 modules from the symbol start.
    digits(c.data.left(1), r.left(), kEanQuietLeft * module - module, 2);
    digits(c.data.mid(1, 6), x0 + 3 * module, 42 * module, 1);
    digits(c.data.mid(7, 6), x0 + 50 * module, 42 * module, 1);
}

void emitQr(const Barcode &barcode, const BarcodeContent &c, const QRectF &r, QList<PageItem> &items)
{
    // The symbol is a square on the shorter side, centred in the object, with two quiet modules on
    // each side. A 30 × 40 mm object and a 21-module code give 30 / 25 = 1.2 mm modules and a 25.2
    // mm symbol.
    const double side = std::min(r.width(), r.height());
    const double module = side / (c.columns + 2 * kQrQuietModules);
    BarcodeItem b;
    b.kind = BarcodeItem::QrCode;
    b.rect = QRectF(r.left() + (r.width() - side) / 2 + kQrQuietModules * module,
                    r.top() + (r.height() - side) / 2 + kQrQuietModules * module, c.columns * module, c.columns * module);
    b.data = c.data;
    b.columns = c.columns;
    b.modules = c.modules;
    b.color = c.color;
    add(items, b, barcode);
}

// Visitor over ObjectContent. The static_casts rely on LayOutObject storing each alternative only
// for its matching object type. Lines and shapes carry monostate content and are drawn straight
// from their properties.
struct Emitter
{
    const LaidObject &laid;
    QRectF rect;
    QList<PageItem> &items;

    void operator()(std::monostate) const
    {
        if (auto *line = qobject_cast<const Line *>(laid.object)) {
            if (line->frame != ReportView::NoFrame)
                add(items, LineItem{rect.topLeft(), rect.bottomRight(), penOf(*line)}, *line);
        } else if (auto *shape = qobject_cast<const Shape *>(laid.object)) {
            BoxItem box;
            box.rect = rect;
            box.shape = BoxItem::Shape(int(shape->shape));
            box.radius = shape->cornerRadius;
            box.fill = shape->fillColor;
            // Rectangles keep their own frame sides; other shapes get 15 when they have any frame
            // and 0 otherwise.
            box.sides = shape->shape == Shape::Rectangle ? int(shape->frame) : (shape->frame != ReportView::NoFrame ? 15 : 0);
            box.pen = penOf(*shape);
            add(items, box, *shape);
        }
    }
    void operator()(const MemoContent &c) const { emitMemo(*static_cast<const Memo *>(laid.object), c, rect, items); }
    void operator()(const PictureContent &c) const { emitPicture(*static_cast<const Picture *>(laid.object), c, rect, items); }
    void operator()(const BarcodeContent &c) const
    {
        const auto &barcode = *static_cast<const Barcode *>(laid.object);
        // Background and frame go first, then the symbol drawn over them.
        emitFrame(barcode, rect, barcode.fillColor, items);
        c.kind == BarcodeItem::Ean13 ? emitEan13(barcode, c, rect, items) : emitQr(barcode, c, rect, items);
    }
    void operator()(const QrBillContent &c) const
    {
        QString error; // encoding was checked while laying out
        LayoutQrBill(c.bill, c.language, c.separatorLines, rect.topLeft(), laid.object->name(), items, error);
    }
};

} // namespace

bool EncodeBarcode(const Barcode &barcode, const QString &data, BarcodeContent &c, QString &error)
{
    // Colour and the text flag are set before encoding, so they are filled even when encoding
    // fails.
    c.color = barcode.barColor;
    c.showText = barcode.showText;
    if (barcode.symbology == Barcode::EAN13) {
        Ean13Symbol symbol;
        if (!EncodeEan13(data, symbol, error))
            return false;
        c.kind = BarcodeItem::Ean13;
        // EAN-13 keeps the digits the encoder returns rather than the input; QR keeps the input
        // and encodes it as UTF-8 at the object's error level.
        c.data = symbol.digits;
        c.columns = int(symbol.modules.size());
        c.modules = symbol.modules;
        return true;
    }
    QrSymbol symbol;
    if (!EncodeQr(data.toUtf8(), QrLevel(int(barcode.errorLevel)), symbol, error))
        return false;
    c.kind = BarcodeItem::QrCode;
    c.data = data;
    c.columns = symbol.size;
    c.modules = symbol.modules;
    return true;
}

MemoContent MemoStyle(const Memo &memo)
{
    MemoContent c;
    c.font = FontSpec{memo.fontName, memo.fontSize, memo.fontBold, memo.fontItalic, memo.fontUnderline, memo.fontStrikeOut};
    c.color = memo.fontColor;
    c.fill = memo.fillColor;
    c.hAlign = int(memo.hAlign);
    c.vAlign = int(memo.vAlign);
    c.gapX = memo.gapX;
    c.gapY = memo.gapY;
    c.metrics = MetricsOf(c.font);
    return c;
}

LaidObject LayOutObject(ReportView &object, ObjectEvaluator &evaluator)
{
    LaidObject laid;
    laid.object = &object;
    laid.designRect = object.rect();
    // designRect keeps the designed rect; rect takes the memo growth or the fixed QR-bill size.
    // Pictures, barcodes and other objects keep their design rect.
    QRectF rect = object.rect();
    if (auto *memo = qobject_cast<Memo *>(&object))
        laid.content = layOutMemo(*memo, evaluator, rect);
    else if (auto *picture = qobject_cast<Picture *>(&object))
        laid.content = layOutPicture(*picture, evaluator);
    else if (auto *barcode = qobject_cast<Barcode *>(&object))
        laid.content = layOutBarcode(*barcode, evaluator);
    else if (auto *bill = qobject_cast<QrBillObject *>(&object)) {
        laid.content = layOutQrBill(*bill, evaluator);
        rect.setSize(QSizeF(QrBillObject::kWidth, QrBillObject::kHeight));
    }
    laid.rect = rect;
    return laid;
}

void EmitItems(const LaidObject &laid, const QPointF &offset, QList<PageItem> &items)
{
    // The offset moves the laid rect to its place on the page, and every item is emitted inside
    // that moved rect.
    std::visit(Emitter{laid, laid.rect.translated(offset), items}, laid.content);
}

bool SplitMemo(const LaidObject &laid, double cut, LaidObject &head, LaidObject &tail)
{
    const auto *memo = std::get_if<MemoContent>(&laid.content);
    if (!memo || memo->metrics.lineHeight <= 0)
        return false;
    // Lines that fit between the memo top plus its top gap and the cut stay in the head; the
    // epsilon stops rounding from losing an exact fit. Example: top 100, gapY 1, cut 120 and line
    // height 4.75 give room 19 and fit 4. There is no split when nothing fits or everything fits.
    const double room = cut - laid.rect.top() - memo->gapY;
    const int fit = int(std::floor(room / memo->metrics.lineHeight + 1e-6));
    if (fit <= 0 || fit >= memo->lines.size())
        return false;
    head = laid;
    tail = laid;
    auto &h = std::get<MemoContent>(head.content);
    auto &t = std::get<MemoContent>(tail.content);
    h.lines = memo->lines.mid(0, fit);
    t.lines = memo->lines.mid(fit);
    // The head keeps its top and ends at the cut. The tail gets top 0 and the height of its
    // remaining lines plus both gaps.
    head.rect.setBottom(cut);
    tail.rect = QRectF(laid.rect.left(), 0, laid.rect.width(), t.lines.size() * memo->metrics.lineHeight + 2 * memo->gapY);
    return true;
}

} // namespace orvo::report
