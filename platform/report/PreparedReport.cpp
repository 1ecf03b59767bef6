/*
 * Writes a prepared report as plain text: a header line per page followed by one line per page
 * item, with lengths in millimetres to one decimal. ItemWriter, a visitor over each item's
 * variant, sets the line formats, and dump joins the text of all pages.
 */
#include "platform/report/PreparedReport.h"

#include <QTextStream>

namespace orvo::report {

namespace {

// Rounding small negatives such as -0.04 gives "-0.0", which is written as "0.0" so the output
// does not depend on the sign of zero.
QString mm(double v)
{
    QString s = QString::number(v, 'f', 1);
    return s == QLatin1String("-0.0") ? QStringLiteral("0.0") : s;
}

QString rectText(const QRectF &r)
{
    return QStringLiteral("[%1,%2 %3x%4]").arg(mm(r.left()), mm(r.top()), mm(r.width()), mm(r.height()));
}

QString colorText(const QColor &c)
{
    // Opaque colours print as #rrggbb, translucent ones as #aarrggbb with alpha first, and invalid
    // colours as none.
    return c.isValid() ? c.name(c.alpha() < 255 ? QColor::HexArgb : QColor::HexRgb) : QStringLiteral("none");
}

QString fontText(const FontSpec &f)
{
    QString s = f.family + QLatin1Char(' ') + QString::number(f.size);
    if (f.bold)
        s += QStringLiteral(" bold");
    if (f.italic)
        s += QStringLiteral(" italic");
    if (f.underline)
        s += QStringLiteral(" underline");
    if (f.strikeOut)
        s += QStringLiteral(" strike");
    return s;
}

QString penText(const PenSpec &p)
{
    static const char *styles[] = {"solid", "dash", "dot"};
    // Style numbers outside 0 to 2 clamp to the nearest name, so 5 prints as dot.
    return mm(p.width) + QLatin1Char(' ') + colorText(p.color) + QLatin1Char(' ') + QLatin1String(styles[qBound(0, p.style, 2)]);
}

struct ItemWriter
{
    QTextStream &out;
    const QString &name;

    void operator()(const TextItem &t) const
    {
        // Alignment 0 to 3 prints as L, C, R or J; other values clamp to the nearest letter.
        static const char align[] = "LCRJ";
        out << "  text " << name << ' ' << rectText(t.rect) << ' ' << fontText(t.font) << ' ' << colorText(t.color)
            << ' ' << align[qBound(0, t.hAlign, 3)];
        for (const QString &line : t.lines)
            out << " \"" << line << '"';
        out << '\n';
    }
    void operator()(const LineItem &l) const
    {
        out << "  line " << name << " (" << mm(l.from.x()) << ',' << mm(l.from.y()) << ")-(" << mm(l.to.x()) << ','
            << mm(l.to.y()) << ") " << penText(l.pen) << '\n';
    }
    void operator()(const BoxItem &b) const
    {
        static const char *shapes[] = {"rect", "roundrect", "ellipse"};
        out << "  box " << name << ' ' << shapes[b.shape] << ' ' << rectText(b.rect) << " fill=" << colorText(b.fill);
        // Pen details appear only when the box has frame sides.
        if (b.sides)
            out << " sides=" << b.sides << " pen=" << penText(b.pen);
        out << '\n';
    }
    void operator()(const ImageItem &i) const
    {
        out << "  image " << name << ' ' << rectText(i.rect) << ' ' << i.image.width() << 'x' << i.image.height() << '\n';
    }
    void operator()(const BarcodeItem &b) const
    {
        // Newlines in barcode data are escaped so each item stays on one line.
        out << "  barcode " << name << ' ' << (b.kind == BarcodeItem::Ean13 ? "ean13 " : "qr ") << rectText(b.rect) << ' '
            << b.columns << " modules \"" << QString(b.data).replace(QLatin1Char('\n'), QLatin1String("\\n")) << "\"\n";
    }
};

} // namespace

// Counts the pages that share this page's numbering run: with runs 0, 0, 1, a run-0 page gets a
// total of 2.
int PreparedReport::totalPagesOf(const PreparedPage &page) const
{
    int n = 0;
    for (const PreparedPage &p : pages)
        if (p.numberingRun == page.numberingRun)
            ++n;
    return n;
}

QString PreparedReport::dumpPage(int index) const
{
    QString text;
    QTextStream out(&text);
    const PreparedPage &page = pages.at(index);
    // The 1-based position in the whole report comes first, then the page number and total within
    // its run, the size and the orientation.
    out << "page " << index + 1 << " no " << page.pageNo << '/' << totalPagesOf(page) << ' ' << mm(page.size.width())
        << 'x' << mm(page.size.height()) << (page.landscape ? " landscape" : "") << '\n';
    for (const PageItem &item : page.items)
        std::visit(ItemWriter{out, item.objectName}, item.data);
    return text;
}

QString PreparedReport::dump() const
{
    QString text;
    for (int i = 0; i < pages.size(); ++i)
        text += dumpPage(i);
    return text;
}

} // namespace orvo::report
