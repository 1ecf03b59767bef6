#pragma once
// A snapshot of a record: field values kept by upper-case field name, one value object per kind,
// to compare a record with its state before editing or to copy it into a new record.

#include "core/Ob_DateTime.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <utility>
#include <vector>

namespace orvo::db {
class DataSet;
class Field;
}

class TRecordValue
{
public:
    virtual ~TRecordValue() = default;
    virtual QVariant value() const = 0;
    // Numbers as written, Booleans "FALSE"/"TRUE", dates in the date picture.
    virtual QString text() const = 0;
};

class TString : public TRecordValue
{
public:
    explicit TString(QString value) : value_(std::move(value)) {}
    QVariant value() const override { return value_; }
    QString text() const override { return value_; }

private:
    QString value_;
};

class TMemoString : public TString
{
public:
    using TString::TString;
};

class TInteger : public TRecordValue
{
public:
    explicit TInteger(qint64 value) : value_(value) {}
    QVariant value() const override { return value_; }
    QString text() const override { return QString::number(value_); }

private:
    qint64 value_;
};

class TBoolean : public TRecordValue
{
public:
    explicit TBoolean(bool value) : value_(value) {}
    QVariant value() const override { return value_; }
    QString text() const override { return value_ ? QStringLiteral("TRUE") : QStringLiteral("FALSE"); }

private:
    bool value_;
};

class TFloat : public TRecordValue
{
public:
    explicit TFloat(double value) : value_(value) {}
    QVariant value() const override { return value_; }
    QString text() const override { return QString::number(value_, 'g', 15); }

private:
    double value_;
};

// An empty date is kept as an invalid value.
class TDate : public TRecordValue
{
public:
    explicit TDate(QVariant value) : value_(std::move(value)) {}
    QVariant value() const override { return value_; }
    QString text() const override;

private:
    QVariant value_; // QDate, QTime or QDateTime
};

class TDBRecordData
{
public:
    TDBRecordData() = default;
    TDBRecordData(const TDBRecordData &) = delete;
    TDBRecordData &operator=(const TDBRecordData &) = delete;

    // Keeps the named fields ("*": all; ',' or ';' separated) of the current record; false for an
    // empty data set.
    bool Load(orvo::db::DataSet *dataSet, const QString &fields = QStringLiteral("*"));
    // Writes the kept values into the current record: a browsing data set gets a new record
    // (posted here; errors ignored), an inserting one is filled. Without overwrite, text fields
    // that hold text keep it; empty texts and empty dates are not written; the record key never.
    bool Store(orvo::db::DataSet *dataSet, const QString &fields = QStringLiteral("*"), bool overwrite = false);
    void Clear();

    orvo::db::DataSet *dataSet() const { return dataSet_; }
    int Count() const { return int(values_.size()); }
    bool Contains(const QString &field) const { return find(field) != nullptr; }

    QString AsText(const QString &field) const;
    qint64 AsInteger(const QString &field) const;
    bool AsBoolean(const QString &field) const;
    double AsFloat(const QString &field) const;
    // The current date and time when the field was not kept.
    TObDateTime AsDate(const QString &field) const;
    QVariant Value(const QString &field) const;
    // The data set's current value differs from the kept one.
    bool Changed(const QString &field) const;

private:
    const TRecordValue *find(const QString &field) const;
    static std::unique_ptr<TRecordValue> valueOf(const orvo::db::Field &field);

    orvo::db::DataSet *dataSet_ = nullptr;
    std::vector<std::pair<QString, std::unique_ptr<TRecordValue>>> values_; // upper-case name
};
