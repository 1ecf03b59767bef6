/*
 * Converts a report and its item tree to and from XML by walking each item's Qt meta-properties.
 * The writer emits the root with its version, the report's own properties, its variables, its data
 * set names and then each child item recursively. A property is written as an attribute unless the
 * class info XmlElements or XmlContent names it, and an attribute is left out when it equals the
 * value of a freshly created item. The reader walks the same structure, creates items by element
 * name, checks that the parent accepts each one and converts attribute text back through the
 * property types. It stops at the first problem with a message that names the source.
 */
#include "platform/report/ReportXml.h"

#include "platform/report/Report.h"

#include <QColor>
#include <QDateTime>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <cmath>

namespace orvo::report {

namespace {

const QString kRoot = QStringLiteral("OrvoReport");
const QString kVersion = QStringLiteral("1");

// Splits a comma-separated class info entry; a class without that entry gives an empty list, so
// all its properties become attributes.
QStringList classInfoList(const QMetaObject *meta, const char *name)
{
    const int i = meta->indexOfClassInfo(name);
    return i < 0 ? QStringList() : QString::fromLatin1(meta->classInfo(i).value()).split(QLatin1Char(','));
}

// Turns a property value into attribute text: an enum becomes its key, flags become their keys
// joined with '|', a bool becomes true or false, a colour becomes hex, a byte array becomes
// Base64, and anything else goes through QVariant::toString.
QString valueText(const QMetaProperty &p, const QVariant &v)
{
    if (p.isEnumType()) {
        const QMetaEnum e = p.enumerator();
        const int n = v.toInt();
        return e.isFlag() ? QString::fromLatin1(e.valueToKeys(n)) : QString::fromLatin1(e.valueToKey(n));
    }
    switch (p.typeId()) {
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    // Doubles are rounded to three decimals and then written with up to 12 significant digits, for
    // example 12.34567 becomes 12.346.
    case QMetaType::Double: return QString::number(std::round(v.toDouble() * 1000) / 1000, 'g', 12);
    case QMetaType::QColor: {
        const QColor c = v.value<QColor>();
        // An opaque colour gives #rrggbb, a translucent one #aarrggbb and an invalid colour empty
        // text.
        return c.isValid() ? c.name(c.alpha() < 255 ? QColor::HexArgb : QColor::HexRgb) : QString();
    }
    case QMetaType::QByteArray: return QString::fromLatin1(v.toByteArray().toBase64());
    default: return v.toString();
    }
}

// Reverses valueText and returns false when the text does not fit the property's type, which makes
// the reader refuse the file.
bool textValue(const QMetaProperty &p, const QString &text, QVariant &v)
{
    bool ok = true;
    if (p.isEnumType()) {
        const QMetaEnum e = p.enumerator();
        const int n = e.isFlag() ? e.keysToValue(text.toLatin1(), &ok) : e.keyToValue(text.toLatin1(), &ok);
        v = n;
        // For flags, empty text is accepted whatever keysToValue reports.
        return ok || (e.isFlag() && text.isEmpty());
    }
    switch (p.typeId()) {
    case QMetaType::Bool:
        v = text == QLatin1String("true");
        // Only the exact words true and false are valid; any other text, such as 1, is refused.
        return text == QLatin1String("true") || text == QLatin1String("false");
    case QMetaType::Double: v = text.toDouble(&ok); return ok;
    case QMetaType::Int: v = text.toInt(&ok); return ok;
    // Empty text reads back as the invalid colour that valueText writes as empty; any other text
    // must name a valid colour.
    case QMetaType::QColor: v = text.isEmpty() ? QColor() : QColor(text); return text.isEmpty() || v.value<QColor>().isValid();
    // Base64 text never fails the read.
    case QMetaType::QByteArray: v = QByteArray::fromBase64(text.toLatin1()); return true;
    default: v = text; return true;
    }
}

// Gives the Type attribute of a variable; other value types get no Type attribute and are read
// back as text.
QString variantType(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Bool: return QStringLiteral("Boolean");
    case QMetaType::Int:
    // Int and LongLong share Integer, and variantOf reads Integer as a 64-bit number, so an Int
    // variable comes back as a qlonglong.
    case QMetaType::LongLong: return QStringLiteral("Integer");
    case QMetaType::Double: return QStringLiteral("Number");
    case QMetaType::QDate: return QStringLiteral("Date");
    case QMetaType::QDateTime: return QStringLiteral("DateTime");
    default: return {};
    }
}

QString variantText(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    // Variables keep 15 significant digits without the rounding used for double properties.
    case QMetaType::Double: return QString::number(v.toDouble(), 'g', 15);
    case QMetaType::QDate: return v.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime: return v.toDateTime().toString(Qt::ISODate);
    default: return v.toString();
    }
}

// A missing or unknown Type gives the text itself.
QVariant variantOf(const QString &type, const QString &text)
{
    if (type == QLatin1String("Boolean"))
        return text == QLatin1String("true");
    if (type == QLatin1String("Integer"))
        return text.toLongLong();
    if (type == QLatin1String("Number"))
        return text.toDouble();
    if (type == QLatin1String("Date"))
        return QDate::fromString(text, Qt::ISODate);
    if (type == QLatin1String("DateTime"))
        return QDateTime::fromString(text, Qt::ISODate);
    return text;
}

class Writer
{
public:
    explicit Writer(QByteArray &out) : m_xml(&out) { m_xml.setAutoFormatting(true); m_xml.setAutoFormattingIndent(1); }

    void report(const Report &r)
    {
        m_xml.writeStartDocument();
        m_xml.writeStartElement(kRoot);
        m_xml.writeAttribute(QStringLiteral("Version"), kVersion);
        // A default-constructed Report is the reference, so only report properties that differ
        // from a new report are written.
        Report defaults;
        properties(r, defaults);
        // The Variables element is left out when there are no categories, but an empty category is
        // still written.
        if (!r.variables.isEmpty()) {
            m_xml.writeStartElement(QStringLiteral("Variables"));
            for (const VariableCategory &c : r.variables.categories()) {
                m_xml.writeStartElement(QStringLiteral("Category"));
                m_xml.writeAttribute(QStringLiteral("Name"), c.name);
                for (const ReportVariable &v : c.variables) {
                    m_xml.writeStartElement(QStringLiteral("Variable"));
                    m_xml.writeAttribute(QStringLiteral("Name"), v.name);
                    if (const QString type = variantType(v.value); !type.isEmpty())
                        m_xml.writeAttribute(QStringLiteral("Type"), type);
                    m_xml.writeAttribute(QStringLiteral("Value"), variantText(v.value));
                    m_xml.writeEndElement();
                }
                m_xml.writeEndElement();
            }
            m_xml.writeEndElement();
        }
        for (const QString &name : r.dataSetNames) {
            m_xml.writeStartElement(QStringLiteral("DataSet"));
            m_xml.writeAttribute(QStringLiteral("Name"), name);
            m_xml.writeEndElement();
        }
        for (int i = 0; i < r.childCount(); ++i)
            item(*r.child(i));
        m_xml.writeEndElement();
        m_xml.writeEndDocument();
    }

private:
    void item(const ReportItem &it)
    {
        m_xml.writeStartElement(it.typeName());
        // A fresh item of the same type supplies the defaults that properties() compares against.
        std::unique_ptr<ReportItem> defaults = CreateItem(it.typeName());
        properties(it, *defaults);
        for (int i = 0; i < it.childCount(); ++i)
            item(*it.child(i));
        m_xml.writeEndElement();
    }

    // Attributes first, then the properties written as elements or as content.
    void properties(const ReportItem &it, const ReportItem &defaults)
    {
        const QMetaObject *meta = it.metaObject();
        const QStringList elements = classInfoList(meta, "XmlElements");
        const QStringList content = classInfoList(meta, "XmlContent");
        for (int i = 1; i < meta->propertyCount(); ++i) { // 0 is objectName
            const QMetaProperty p = meta->property(i);
            const QString name = QLatin1String(p.name());
            const QVariant v = p.read(&it);
            // The default check applies only to attributes; element and content properties are
            // handled below whatever their value.
            if (!elements.contains(name) && !content.contains(name) && v != p.read(&defaults))
                m_xml.writeAttribute(name, valueText(p, v));
        }
        // QXmlStreamWriter takes attributes only before any child element or text, so these loops
        // must follow the attribute loop.
        for (const QString &name : elements) {
            const QString v = it.property(name.toLatin1()).toString();
            // An empty element property is left out, and the reader then keeps the default.
            if (!v.isEmpty())
                m_xml.writeTextElement(name, v);
        }
        // Expressions such as [<Verkauf."Brutto">] stay readable for people editing the file.
        for (const QString &name : content) {
            const QString v = it.property(name.toLatin1()).toString();
            // Text with '<' or '&' goes into a CDATA section; other non-empty text is written as
            // plain characters.
            if (v.contains(QLatin1Char('<')) || v.contains(QLatin1Char('&')))
                m_xml.writeCDATA(v);
            else if (!v.isEmpty())
                m_xml.writeCharacters(v);
        }
    }

    QXmlStreamWriter m_xml;
};

class Reader
{
public:
    Reader(const QByteArray &data, const QString &source) : m_xml(data), m_source(source) {}

    ReportResult read(Report &r)
    {
        // The first element must be the root, and its Version must equal kVersion exactly.
        if (!m_xml.readNextStartElement() || m_xml.name() != kRoot)
            return refuse(QStringLiteral("kein OrvoWin-Bericht"));
        if (m_xml.attributes().value(QStringLiteral("Version")) != kVersion)
            return refuse(QStringLiteral("Dateiversion \"%1\" unbekannt").arg(m_xml.attributes().value(QStringLiteral("Version"))));
        // Version is skipped so that it is not looked up as a report property.
        if (!attributes(r, {QStringLiteral("Version")}))
            return failure();
        // Each element under the root is either the variables, a data set name, a report property
        // stored as an element or an item, and the first item that fails ends the read.
        while (m_xml.readNextStartElement()) {
            const QStringView name = m_xml.name();
            if (name == QLatin1String("Variables"))
                variables(r);
            else if (name == QLatin1String("DataSet")) {
                r.dataSetNames << m_xml.attributes().value(QStringLiteral("Name")).toString();
                // Only the Name attribute of DataSet is used; skipping moves the reader past its
                // end tag.
                m_xml.skipCurrentElement();
            } else if (classInfoList(r.metaObject(), "XmlElements").contains(name.toString()))
                r.setProperty(name.toLatin1(), m_xml.readElementText());
            else if (!child(r))
                return failure();
        }
        // A syntax error found by the stream reader is reported with its line number.
        if (m_xml.hasError())
            return refuse(m_xml.errorString() + QStringLiteral(" (Zeile %1)").arg(m_xml.lineNumber()));
        return m_error.isEmpty() ? ReportResult::success() : failure();
    }

private:
    // Stores the reason so that failure() puts it into the message.
    ReportResult refuse(const QString &why)
    {
        m_error = why;
        return failure();
    }
    // Every read error is a FileNotLoaded result with the source name as data, so code() reports
    // the fixed message number.
    ReportResult failure() const
    {
        return ReportResult::failure(ErrorKind::FileNotLoaded,
                                     QStringLiteral("Die Berichtsdatei \"%1\" kann nicht geladen werden: %2").arg(m_source, m_error),
                                     m_source);
    }

    // Writes each attribute into the matching property and passes over names in skip and names
    // with no property; the first value that does not parse stops the read with a message naming
    // the item and the line.
    bool attributes(ReportItem &it, const QStringList &skip = {})
    {
        const QMetaObject *meta = it.metaObject();
        for (const QXmlStreamAttribute &a : m_xml.attributes()) {
            const QString name = a.name().toString();
            if (skip.contains(name))
                continue;
            const int index = meta->indexOfProperty(name.toLatin1());
            // Index 0, objectName, is passed over the same way.
            if (index <= 0)
                continue; // written by a newer program: ignored
            const QMetaProperty p = meta->property(index);
            QVariant v;
            if (!textValue(p, a.value().toString(), v)) {
                m_error = QStringLiteral("Wert \"%1\" für %2 von \"%3\" ungültig (Zeile %4)")
                              .arg(a.value(), name, it.name())
                              .arg(m_xml.lineNumber());
                return false;
            }
            p.write(&it, v);
        }
        return true;
    }

    bool child(ReportItem &parent)
    {
        // An unknown element name, or a type the parent does not accept, stops the read.
        std::unique_ptr<ReportItem> it = CreateItem(m_xml.name().toString());
        if (!it || !parent.acceptsChild(*it)) {
            m_error = QStringLiteral("Element \"%1\" gehört nicht hierher (Zeile %2)").arg(m_xml.name()).arg(m_xml.lineNumber());
            return false;
        }
        // The item is added to the parent before its attributes are read, so a failure leaves a
        // partly filled item in the report.
        ReportItem *raw = parent.addChild(std::move(it));
        if (!attributes(*raw))
            return false;
        const QStringList content = classInfoList(raw->metaObject(), "XmlContent");
        QString text;
        // Each recursive call consumes its own child's end tag, so the end tag met here closes the
        // current item.
        while (!m_xml.atEnd()) {
            m_xml.readNext();
            if (m_xml.isEndElement())
                break;
            // Character data, CDATA included, is gathered only for classes with XmlContent and is
            // dropped for others.
            if (m_xml.isCharacters() && !content.isEmpty())
                text += m_xml.text();
            else if (m_xml.isStartElement() && !child(*raw))
                return false;
        }
        if (!content.isEmpty())
            raw->setProperty(content.first().toLatin1(), text);
        if (m_xml.hasError())
            m_error = m_xml.errorString() + QStringLiteral(" (Zeile %1)").arg(m_xml.lineNumber());
        return !m_xml.hasError();
    }

    // Reads Category elements holding Variable elements with Name, Type and Value; addCategory
    // keeps empty categories, and set() changes a variable of the same name wherever it already
    // is.
    void variables(Report &r)
    {
        while (m_xml.readNextStartElement()) {
            const QString category = m_xml.attributes().value(QStringLiteral("Name")).toString();
            r.variables.addCategory(category);
            while (m_xml.readNextStartElement()) {
                const QXmlStreamAttributes a = m_xml.attributes();
                r.variables.set(category, a.value(QStringLiteral("Name")).toString(),
                                variantOf(a.value(QStringLiteral("Type")).toString(), a.value(QStringLiteral("Value")).toString()));
                // Skipping moves past the Variable end tag, so the inner loop finds the next
                // variable or the end of the category.
                m_xml.skipCurrentElement();
            }
        }
    }

    QXmlStreamReader m_xml;
    QString m_source;
    QString m_error;
};

} // namespace

QByteArray WriteReportXml(const Report &report)
{
    QByteArray out;
    Writer(out).report(report);
    return out;
}

ReportResult ReadReportXml(const QByteArray &data, const QString &sourceName, Report &report)
{
    // On failure the report keeps whatever was read before the error.
    return Reader(data, sourceName).read(report);
}

} // namespace orvo::report
