#pragma once
// Data-aware controls: each shows one field of a data source's current record and writes the
// user's change back into it (at once through WriteControlToField, or when the record is
// posted). Typing is possible while the data set edits or inserts; the field's read-only and
// visible flags are followed.

#include <QCheckBox>
#include <QComboBox>
#include <QObject>
#include <QPlainTextEdit>
#include <QPointer>
#include <functional>

namespace orvo::db {
class DataSource;
class Field;
}

// What every data-aware control offers the frames and WriteControlToField.
class IDBControl
{
public:
    virtual ~IDBControl() = default;
    virtual QWidget *widget() = 0;
    orvo::db::DataSource *dataSource() const;
    QString dataField() const { return dataField_; }
    // The bound field of the current record; none without source, open data set or field.
    orvo::db::Field *field() const;
    // Binds the control; it shows the field at once.
    void setDataSource(orvo::db::DataSource *source);
    void setDataField(const QString &name);

    // The user changed the control since it last showed the field.
    virtual bool isModified() const = 0;
    virtual void setModified(bool modified) = 0;
    // Shows the field's value.
    virtual void loadFromField() = 0;
    // Stores the control's state into the field (see WriteControlToField).
    virtual bool writeToField() = 0;
    // The field's properties made the control read-only (ReadOnly, ReadOnlyStations).
    bool lockedByProperties = false;
    // Runs write on the field; an error is shown (message 2008) and gives false. Success clears
    // the modified flag.
    bool storeInField(const std::function<bool(orvo::db::Field &)> &write);

protected:
    // Read-only unless the data set edits; hidden for an invisible field.
    void followState();
    virtual void setInputEnabled(bool enabled) = 0;
    // Called by the most derived constructor: follows the source's notifications from now on.
    void bind(QObject *owner);

private:
    QPointer<orvo::db::DataSource> source_;
    QString dataField_;
    QObject *owner_ = nullptr;
    QList<QMetaObject::Connection> connections_;
};

class TDBCheckBox : public QCheckBox, public IDBControl
{
    Q_OBJECT
public:
    explicit TDBCheckBox(const QString &caption = QString(), QWidget *parent = nullptr);
    QWidget *widget() override { return this; }
    bool isModified() const override { return modified_; }
    void setModified(bool modified) override { modified_ = modified; }
    void loadFromField() override;
    bool writeToField() override;

protected:
    void setInputEnabled(bool enabled) override;

private:
    bool modified_ = false;
    bool loading_ = false;
};

// Editable combo box; its items are the field's value list (INPUTDEFAULTS).
class TDBComboBox : public QComboBox, public IDBControl
{
    Q_OBJECT
public:
    explicit TDBComboBox(QWidget *parent = nullptr);
    QWidget *widget() override { return this; }
    bool isModified() const override { return modified_; }
    void setModified(bool modified) override { modified_ = modified; }
    void loadFromField() override;
    bool writeToField() override;

protected:
    void setInputEnabled(bool enabled) override;

private:
    bool modified_ = false;
    bool loading_ = false;
};

class TDBMemo : public QPlainTextEdit, public IDBControl
{
    Q_OBJECT
public:
    explicit TDBMemo(QWidget *parent = nullptr);
    QWidget *widget() override { return this; }
    bool isModified() const override { return document()->isModified(); }
    void setModified(bool modified) override { document()->setModified(modified); }
    void loadFromField() override;
    bool writeToField() override;

protected:
    void setInputEnabled(bool enabled) override;
};

// The data-aware control a widget is, or none.
IDBControl *AsDBControl(QWidget *widget);
