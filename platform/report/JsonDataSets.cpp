/*
 * Turns a JSON object into in-memory data sets: each top-level key names one data set, and its
 * value must be an array of row objects. The columns are the union of the keys of all rows, in
 * order of first appearance. Every row fills every column, and a missing key gives a null value.
 * Strings in plain ISO date or date-time form become QDate or QDateTime.
 */
#include "platform/report/JsonDataSets.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace orvo::report {

namespace {

// Converts one JSON cell; JSON null and a missing key both give an invalid QVariant. A time zone
// suffix fails the date-time pattern, so "2024-03-05T10:15:00Z" stays text.
QVariant valueOf(const QJsonValue &v)
{
    if (v.isString()) {
        static const QRegularExpression isoDate(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
        static const QRegularExpression isoDateTime(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}(:\\d{2})?$"));
        const QString s = v.toString();
        if (isoDate.match(s).hasMatch())
            return QDate::fromString(s, Qt::ISODate);
        if (isoDateTime.match(s).hasMatch())
            return QDateTime::fromString(s, Qt::ISODate);
        return s;
    }
    if (v.isNull() || v.isUndefined())
        return {};
    return v.toVariant();
}

} // namespace

bool LoadJsonDataSets(const QByteArray &json, std::vector<std::unique_ptr<MemoryDataSet>> &dataSets, QString &error)
{
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    // A parse error reports its character offset; valid JSON that is not an object, such as a
    // top-level array, gets its own message.
    if (!doc.isObject()) {
        error = parseError.error != QJsonParseError::NoError
                    ? QStringLiteral("JSON-Fehler bei Zeichen %1: %2").arg(parseError.offset).arg(parseError.errorString())
                    : QStringLiteral("JSON-Daten müssen ein Objekt mit einer Liste je Datensatz sein");
        return false;
    }
    const QJsonObject root = doc.object();
    for (auto it = root.begin(); it != root.end(); ++it) {
        if (!it.value().isArray()) {
            error = QStringLiteral("\"%1\" ist keine Liste von Zeilen").arg(it.key());
            return false;
        }
        QStringList columns;
        const QJsonArray rows = it.value().toArray();
        // An array element that is not an object adds no columns and becomes a row of nulls.
        for (const QJsonValue &row : rows)
            for (const QString &key : row.toObject().keys())
                if (!columns.contains(key))
                    columns << key;
        auto ds = std::make_unique<MemoryDataSet>(it.key(), columns);
        for (const QJsonValue &row : rows) {
            const QJsonObject object = row.toObject();
            QVariantList values;
            for (const QString &column : columns)
                values << valueOf(object.value(column));
            ds->addRow(values);
        }
        dataSets.push_back(std::move(ds));
    }
    return true;
}

} // namespace orvo::report
