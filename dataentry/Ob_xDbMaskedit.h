#pragma once
// The masked edit fields: typing follows a picture mask, and a value list drops down on request.
// TxMaskEdit stands alone (search masks, dialogs) with an input history and an automatic
// number; TXDbMaskEdit shows and writes one field of a data source.

#include "dataentry/Ob_DBControls.h"
#include "dataentry/Ob_PictureMask.h"

#include <QLineEdit>
#include <QColor>
#include <QDateTime>
#include <QLabel>
#include <QPointer>
#include <QValidator>

class TValueListPopup;

// What a date or time mask asks for, in German letters ("TT.MM.JJJJ", "hh:mm"); empty otherwise.
QString InputHint(const TPictureMask &mask);

class TMaskValidator : public QValidator
{
public:
    explicit TMaskValidator(QObject *parent = nullptr) : QValidator(parent) {}
    TPictureMask mask;
    State validate(QString &input, int &pos) const override;
};

class TMaskEditBase : public QLineEdit
{
    Q_OBJECT
public:
    explicit TMaskEditBase(QWidget *parent = nullptr);

    // An empty mask takes any text.
    void setPictureMask(const TPictureMask &mask);
    const TPictureMask &pictureMask() const { return validator_->mask; }

    // Entries as configured ("[R] ~= Rechnung"); the brackets of the default are not shown.
    void setValueList(const QStringList &entries, int defaultIndex = -1);
    QStringList valueList() const { return valueList_; }
    int defaultIndex() const { return defaultIndex_; }
    void showValueList();

signals:
    // An entry of the value list was chosen (as listed).
    void valueChosen(const QString &entry);

protected:
    // Takes the chosen entry: the text in front of "~=", trimmed, without brackets.
    virtual void takeValue(const QString &entry);

private:
    TMaskValidator *validator_;
    QStringList valueList_;
    int defaultIndex_ = -1;
};

class TxMaskEdit : public TMaskEditBase
{
    Q_OBJECT
public:
    explicit TxMaskEdit(QWidget *parent = nullptr);

    int xInputStackSize = 10;          // entries of the input history
    bool xDisableDefaultStack = false; // Shift+Down shows no value list
    bool xAutoIncEnable = false;
    qint64 xAutoIncValue() const { return autoIncValue_; }
    // Setting the automatic number writes it as the text.
    void setXAutoIncValue(qint64 value);

    QStringList history() const { return history_; }
    // The text goes on top of the history (once; the oldest entries fall off).
    void addToHistory(const QString &text);
    void showHistory();

protected:
    // Ctrl+Down the history, Shift+Down the value list, F4 clears.
    void keyPressEvent(QKeyEvent *event) override;

private:
    QStringList history_;
    qint64 autoIncValue_ = 0;
};

class TXDbMaskEdit : public TMaskEditBase, public IDBControl
{
    Q_OBJECT
public:
    explicit TXDbMaskEdit(QWidget *parent = nullptr);

    QWidget *widget() override { return this; }
    bool isModified() const override { return QLineEdit::isModified(); }
    void setModified(bool modified) override { QLineEdit::setModified(modified); }
    // The field's edit text while the field has the focus, its display text otherwise.
    void loadFromField() override;
    // By the field's kind through the mask; an empty date clears. A text that is no value of the
    // mask is shown and leaves the field as it was.
    bool writeToField() override;

    // On insert: a text field with a value list gets its entry in square brackets.
    void SetDefaultValue();
    // The date the field shows (the typed text once modified); invalid when empty or unreadable.
    QDateTime DateValue() const;
    // Shows the date as if typed: the field takes it when it is left. A date field drops the time.
    void TypeDateValue(const QDateTime &value);
    // The label in front of the field.
    void setLabel(QLabel *label) { label_ = label; }
    QLabel *label() const { return label_; }
    // The caption set through the frame, '_' as blank; only over an empty designer caption or
    // one that begins with the control's name.
    void SetLabelCaption(const QString &caption);

    // Up does not leave a first field, Down not a last one.
    bool firstField = false;
    bool lastField = false;
    // Background while the field has the focus in a record being edited ([FIELDSTYLE] ACTIVECOLOR);
    // invalid: none.
    QColor activeColor;
    // The look of the focused field: the active colour and a block caret while editing, the
    // field's own background and the thin caret otherwise. Leaving the field ends it.
    void ShowActive(bool active);
    bool ShowsActive() const { return showsActive_; }
    // The caret width the style answers: a character wide while active.
    int CaretWidth() const;

signals:
    // F3 or a double click on a field without value list while editing: the frame's lookup.
    void lookupRequested();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void setInputEnabled(bool enabled) override;
    void takeValue(const QString &entry) override;

private:
    bool editing() const;
    void lookup();
    // Sets the text past the mask's check.
    void showUnchecked(const QString &shown);

    QPointer<QLabel> label_;
    QColor ownBase_;
    bool showsActive_ = false;
    class TCaretStyle *caretStyle_ = nullptr;
};
