#pragma once
// The objects placed on bands. Positions and sizes are millimetres relative to the band.

#include "platform/report/ReportItem.h"

#include <QByteArray>
#include <QColor>
#include <QRectF>

namespace orvo::report {

// An object with a place on its band, a frame and a fill.
class ReportView : public ReportItem
{
    Q_OBJECT
    Q_PROPERTY(double Left MEMBER left)
    Q_PROPERTY(double Top MEMBER top)
    Q_PROPERTY(double Width MEMBER width)
    Q_PROPERTY(double Height MEMBER height)
    Q_PROPERTY(FrameLines Frame READ frameLines WRITE setFrameLines)
    Q_PROPERTY(double FrameWidth MEMBER frameWidth)
    Q_PROPERTY(QColor FrameColor MEMBER frameColor)
    Q_PROPERTY(LineStyle FrameStyle MEMBER frameStyle)
    Q_PROPERTY(QColor FillColor MEMBER fillColor)
    Q_PROPERTY(bool StretchToBand MEMBER stretchToBand)
    Q_PROPERTY(bool ShiftWithGrowth MEMBER shiftWithGrowth)
public:
    enum FrameLine { NoFrame = 0, LeftLine = 1, TopLine = 2, RightLine = 4, BottomLine = 8, AllLines = 15 };
    Q_DECLARE_FLAGS(FrameLines, FrameLine)
    Q_FLAG(FrameLines)
    enum LineStyle { Solid, Dash, Dot };
    Q_ENUM(LineStyle)

    double left = 0, top = 0, width = 30, height = 5;
    FrameLines frame = NoFrame;
    double frameWidth = 0.2;
    QColor frameColor = Qt::black;
    LineStyle frameStyle = Solid;
    QColor fillColor;          // invalid: no fill
    bool stretchToBand = false; // the height reaches the band's bottom after growth
    bool shiftWithGrowth = true; // moves down when an object above it grows

    QRectF rect() const { return QRectF(left, top, width, height); }
    FrameLines frameLines() const { return frame; }
    void setFrameLines(FrameLines lines) { frame = lines; }
    void setRect(const QRectF &r);
};

class Memo : public ReportView
{
    Q_OBJECT
    Q_CLASSINFO("XmlContent", "Text")
    Q_PROPERTY(QString Text MEMBER text)
    Q_PROPERTY(QString FontName MEMBER fontName)
    Q_PROPERTY(double FontSize MEMBER fontSize)
    Q_PROPERTY(bool FontBold MEMBER fontBold)
    Q_PROPERTY(bool FontItalic MEMBER fontItalic)
    Q_PROPERTY(bool FontUnderline MEMBER fontUnderline)
    Q_PROPERTY(bool FontStrikeOut MEMBER fontStrikeOut)
    Q_PROPERTY(QColor FontColor MEMBER fontColor)
    Q_PROPERTY(HAlign HorzAlign MEMBER hAlign)
    Q_PROPERTY(VAlign VertAlign MEMBER vAlign)
    Q_PROPERTY(bool WordWrap MEMBER wordWrap)
    Q_PROPERTY(bool CanGrow MEMBER canGrow)
    Q_PROPERTY(bool CanShrink MEMBER canShrink)
    Q_PROPERTY(double GapX MEMBER gapX)
    Q_PROPERTY(double GapY MEMBER gapY)
    Q_PROPERTY(QString DisplayFormat MEMBER displayFormat)
    Q_PROPERTY(bool AllowExpressions MEMBER allowExpressions)
    Q_PROPERTY(bool HideZeros MEMBER hideZeros)
    Q_PROPERTY(QString HighlightCondition MEMBER highlightCondition)
    Q_PROPERTY(QColor HighlightColor MEMBER highlightColor)
public:
    enum HAlign { AlignLeft, AlignCenter, AlignRight, AlignJustify };
    Q_ENUM(HAlign)
    enum VAlign { AlignTop, AlignMiddle, AlignBottom };
    Q_ENUM(VAlign)

    QString typeName() const override { return QStringLiteral("Memo"); }

    QString text;
    QString fontName = QStringLiteral("Arial");
    double fontSize = 10;
    bool fontBold = false, fontItalic = false, fontUnderline = false, fontStrikeOut = false;
    QColor fontColor = Qt::black;
    HAlign hAlign = AlignLeft;
    VAlign vAlign = AlignTop;
    bool wordWrap = true;
    bool canGrow = false;
    bool canShrink = false;
    double gapX = 0.5, gapY = 0.3;  // inner padding
    QString displayFormat;          // "#N…", "#D…" or "#B…" for expressions without their own
    bool allowExpressions = true;
    bool hideZeros = false;         // an expression whose value is 0 prints nothing
    QString highlightCondition;     // expression; when true the memo is filled with HighlightColor
    QColor highlightColor = QColor(255, 255, 160);
};

class Picture : public ReportView
{
    Q_OBJECT
    Q_PROPERTY(QString FileName MEMBER fileName)
    Q_PROPERTY(QByteArray Data MEMBER data)
    Q_PROPERTY(bool KeepAspect MEMBER keepAspect)
    Q_PROPERTY(bool Center MEMBER center)
public:
    QString typeName() const override { return QStringLiteral("Picture"); }

    QString fileName;   // may hold [expressions], e.g. a picture file of the record
    QByteArray data;    // embedded picture (PNG)
    bool keepAspect = true;
    bool center = true;
};

// A line from the top-left to the bottom-right corner of its rectangle.
class Line : public ReportView
{
    Q_OBJECT
public:
    Line() { height = 0; frame = AllLines; }
    QString typeName() const override { return QStringLiteral("Line"); }
};

class Shape : public ReportView
{
    Q_OBJECT
    Q_PROPERTY(ShapeKind Shape MEMBER shape)
    Q_PROPERTY(double CornerRadius MEMBER cornerRadius)
public:
    enum ShapeKind { Rectangle, RoundRectangle, Ellipse };
    Q_ENUM(ShapeKind)

    Shape() { frame = AllLines; }
    QString typeName() const override { return QStringLiteral("Shape"); }

    ShapeKind shape = Rectangle;
    double cornerRadius = 2;
};

class Barcode : public ReportView
{
    Q_OBJECT
    Q_PROPERTY(SymbologyKind Symbology MEMBER symbology)
    Q_PROPERTY(QString Expression MEMBER expression)
    Q_PROPERTY(bool ShowText MEMBER showText)
    Q_PROPERTY(EccLevel ErrorLevel MEMBER errorLevel)
    Q_PROPERTY(QColor BarColor MEMBER barColor)
public:
    enum SymbologyKind { EAN13, QRCode };
    Q_ENUM(SymbologyKind)
    enum EccLevel { LevelL, LevelM, LevelQ, LevelH };
    Q_ENUM(EccLevel)

    Barcode() { width = 37.3; height = 25.9; }
    QString typeName() const override { return QStringLiteral("Barcode"); }

    SymbologyKind symbology = EAN13;
    QString expression;   // the data; may hold [expressions]
    bool showText = true; // digits under an EAN-13
    EccLevel errorLevel = LevelM;
    QColor barColor = Qt::black;
};

} // namespace orvo::report

Q_DECLARE_OPERATORS_FOR_FLAGS(orvo::report::ReportView::FrameLines)
