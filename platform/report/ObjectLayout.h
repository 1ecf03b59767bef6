#pragma once
// Lays out one object of a band for one print: its texts evaluated, its natural size found
// (memos grow or shrink), and later its drawing primitives emitted at the final place.

#include "platform/report/PreparedReport.h"
#include "platform/report/QrBillLayout.h"
#include "platform/report/ReportTypes.h"
#include "platform/report/TextLayout.h"

#include <QVariant>
#include <variant>

namespace orvo::report {

class Barcode;
class Memo;
class ReportItem;
class ReportView;

// What a running report offers the layout of an object. Failures do not return.
class ObjectEvaluator
{
public:
    virtual ~ObjectEvaluator() = default;
    // The text with its [expressions] replaced.
    virtual QString expand(const QString &text, const ReportItem &owner, const QString &displayFormat = {},
                           bool hideZeros = false) = 0;
    // A text that is one [expression] gives its value; any other text gives the expanded text.
    virtual QVariant valueOf(const QString &text, const ReportItem &owner) = 0;
    virtual bool isTrue(const QString &expression, const ReportItem &owner) = 0;
    // Folder of the report file, for picture files given without a folder.
    virtual QString baseFolder() const = 0;
    [[noreturn]] virtual void fail(ErrorKind kind, const QString &text, const QString &data) = 0;
};

struct MemoContent
{
    QStringList lines;
    FontSpec font;
    QColor color;
    QColor fill;
    int hAlign = 0, vAlign = 0;
    double gapX = 0, gapY = 0;
    FontMetricsMm metrics;
};

struct PictureContent
{
    QImage image;
    bool keepAspect = true, center = true;
};

struct BarcodeContent
{
    BarcodeItem::Kind kind = BarcodeItem::Ean13;
    QString data;
    int columns = 0;
    QBitArray modules;
    QColor color;
    bool showText = true;
};

struct QrBillContent
{
    QrBillData bill;
    QrBillLanguage language = QrBillLanguage::German;
    bool separatorLines = true;
};

using ObjectContent = std::variant<std::monostate, MemoContent, PictureContent, BarcodeContent, QrBillContent>;

struct LaidObject
{
    ReportView *object = nullptr;
    QRectF designRect; // as designed, relative to the band
    QRectF rect;       // after growth and shifting
    ObjectContent content;
};

// Font, colours, alignment and padding of a memo, without its lines.
MemoContent MemoStyle(const Memo &memo);
// The modules of a barcode for its data; false with the reason when the data does not fit.
bool EncodeBarcode(const Barcode &barcode, const QString &data, BarcodeContent &content, QString &error);
LaidObject LayOutObject(ReportView &object, ObjectEvaluator &evaluator);
void EmitItems(const LaidObject &laid, const QPointF &offset, QList<PageItem> &items);
// Splits a memo at a height inside it: the lines that fit stay, the rest continues.
// False when nothing of it fits above the cut.
bool SplitMemo(const LaidObject &laid, double cut, LaidObject &head, LaidObject &tail);

} // namespace orvo::report
