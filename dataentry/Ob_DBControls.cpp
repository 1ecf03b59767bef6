/*
 * Binds data-aware widgets to one field of a data source's current record: IDBControl finds the
 * field by name, follows the source's state, data and update notifications, and each control
 * supplies its own loading, writing and enabling. The notifications reach a control only after
 * bind has run, which each constructor does with itself as owner; setDataSource and setDataField
 * bind again once that has happened. A state change re-enables and reloads the control, a data
 * change reloads it when it concerns its field or the whole record, and updateData writes back
 * only a control the user changed. Every write goes through storeInField, which turns an exception
 * into a shown error and false.
 */
#include "dataentry/Ob_DBControls.h"

#include "dataentry/Ob_FieldProperties.h"
#include "db/Ob_DB_FieldValues.h"
#include "db/Ob_DB_Utils.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Field.h"

#include <QLineEdit>

using orvo::db::DataSetState;
using orvo::db::DataSource;
using orvo::db::Field;

DataSource *IDBControl::dataSource() const
{
    return source_.data();
}

Field *IDBControl::field() const
{
    // None unless there is a source, its data set is open and a field name is set; the field is
    // then looked up by name.
    if (!source_ || !source_->dataSet() || !source_->dataSet()->isActive() || dataField_.isEmpty())
        return nullptr;
    return source_->dataSet()->findField(dataField_);
}

void IDBControl::setDataSource(DataSource *source)
{
    source_ = source;
    // Before the first bind owner_ is null, so the setter only stores the source and the
    // constructor's bind picks it up.
    if (owner_)
        bind(owner_);
}

void IDBControl::setDataField(const QString &name)
{
    dataField_ = name;
    if (owner_)
        bind(owner_);
}

void IDBControl::bind(QObject *owner)
{
    owner_ = owner;
    // The old connections go first, so binding again does not run each handler twice.
    for (const QMetaObject::Connection &c : std::as_const(connections_))
        QObject::disconnect(c);
    connections_.clear();
    if (source_) {
        connections_ << QObject::connect(source_, &DataSource::stateChanged, owner, [this] {
            followState();
            loadFromField();
        });
        connections_ << QObject::connect(source_, &DataSource::dataChanged, owner, [this](const Field *changed) {
            // A null field means the whole record changed; field names are compared without case.
            if (!changed || changed->name().compare(dataField_, Qt::CaseInsensitive) == 0)
                loadFromField();
        });
        connections_ << QObject::connect(source_, &DataSource::updateData, owner, [this] {
            // Only a changed control writes, so an untouched control never overwrites a value set
            // elsewhere.
            if (isModified())
                writeToField();
        });
    }
    // Runs at once so the control shows the current state and value without waiting for a
    // notification.
    followState();
    loadFromField();
}

bool IDBControl::storeInField(const std::function<bool(Field &)> &write)
{
    Field *f = field();
    if (!f)
        return false;
    try {
        // A write that returns false keeps the modified flag, so the next updateData tries again.
        if (!write(*f))
            return false;
        setModified(false);
        return true;
    } catch (const std::exception &e) {
        ShowDbError(QStringLiteral("WriteControlToField"), &f->dataSet(), e);
        return false;
    }
}

void IDBControl::followState()
{
    const Field *f = field();
    const orvo::db::DataSet *ds = source_ ? source_->dataSet() : nullptr;
    // Input is possible only in Edit or Insert state; Browse and others leave the control
    // read-only.
    const bool editing = ds && (ds->state() == DataSetState::Edit || ds->state() == DataSetState::Insert);
    setInputEnabled(editing && f && !f->readOnly && !lockedByProperties);
    // This only hides; nothing here shows the widget again when the field becomes visible.
    if (f && !f->visible)
        widget()->hide();
}

// ---- check box ----

TDBCheckBox::TDBCheckBox(const QString &caption, QWidget *parent) : QCheckBox(caption, parent)
{
    connect(this, &QCheckBox::toggled, this, [this] {
        // loading_ keeps the setChecked of loadFromField from counting as a user change.
        if (!loading_)
            modified_ = true;
    });
    bind(this);
}

void TDBCheckBox::loadFromField()
{
    loading_ = true;
    const Field *f = field();
    // No field or a null value shows unchecked.
    setChecked(f && !f->isNull() && f->asBoolean());
    loading_ = false;
    modified_ = false;
}

bool TDBCheckBox::writeToField()
{
    return storeInField([this](Field &f) {
        f.setValue(isChecked());
        return true;
    });
}

void TDBCheckBox::setInputEnabled(bool enabled)
{
    // Mouse clicks pass through and keyboard focus is removed; the widget itself stays enabled.
    setAttribute(Qt::WA_TransparentForMouseEvents, !enabled);
    setFocusPolicy(enabled ? Qt::StrongFocus : Qt::NoFocus);
}

// ---- combo box ----

TDBComboBox::TDBComboBox(QWidget *parent) : QComboBox(parent)
{
    // Editable without inserting, so typed text becomes the value and never a new item in the
    // list.
    QComboBox::setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    connect(this, &QComboBox::editTextChanged, this, [this] {
        if (!loading_)
            modified_ = true;
    });
    bind(this);
}

void TDBComboBox::loadFromField()
{
    loading_ = true;
    const Field *f = field();
    setEditText(f ? f->displayText() : QString());
    loading_ = false;
    modified_ = false;
}

bool TDBComboBox::writeToField()
{
    // The result of SetFieldValue is passed on, so a rejected value keeps the control modified.
    return storeInField([this](Field &f) { return SetFieldValue(&f, f.name(), InputDefaultValue(currentText())); });
}

void TDBComboBox::setInputEnabled(bool enabled)
{
    if (lineEdit())
        lineEdit()->setReadOnly(!enabled);
    setAttribute(Qt::WA_TransparentForMouseEvents, !enabled);
}

// ---- memo ----

TDBMemo::TDBMemo(QWidget *parent) : QPlainTextEdit(parent)
{
    bind(this);
}

void TDBMemo::loadFromField()
{
    const Field *f = field();
    const QString text = f ? GetFieldLines(&f->dataSet(), f->name()).join('\n') : QString();
    // Setting the same text again would move the caret, hence the comparison.
    if (text != toPlainText()) // the same text keeps the caret where the user left it
        setPlainText(text);
    setModified(false);
}

bool TDBMemo::writeToField()
{
    return storeInField([this](Field &f) {
        const QString text = toPlainText();
        // A field of another kind stores only the first line: "a\nb" is stored as "a".
        f.setValue(f.kind() == orvo::db::FieldKind::Memo ? text : text.section('\n', 0, 0)); // a text field: the first line
        return true;
    });
}

void TDBMemo::setInputEnabled(bool enabled)
{
    setReadOnly(!enabled);
}

IDBControl *AsDBControl(QWidget *widget)
{
    // A plain widget that is no data-aware control gives null.
    return dynamic_cast<IDBControl *>(widget);
}
