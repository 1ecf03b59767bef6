/*
 * Line edits whose typing is checked by a picture mask. The validator maps the mask's fit to Qt's
 * validator states, and the shared base sets that validator, a length limit and a date hint, and
 * drops down a value list whose choice goes through the virtual takeValue. The stand-alone edit
 * adds an input history, an automatic number and its own keys. The field-bound edit shows the
 * field's edit text while focused and its display text otherwise, unless the user has modified the
 * text, and writes back by parsing through the mask.
 */
#include "dataentry/Ob_xDbMaskedit.h"

#include "core/Ob_Strings.h"
#include "dataentry/Ob_FieldProperties.h"
#include "dataentry/Ob_ValueListPopup.h"
#include "db/Ob_DB_FieldValues.h"
#include "db/Ob_DB_Utils.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/Field.h"

#include <QApplication>
#include <QKeyEvent>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QLabel>

using orvo::db::DataSetState;
using orvo::db::Field;

QValidator::State TMaskValidator::validate(QString &input, int &pos) const
{
    // The mask's fit may change the input and cursor position; any state outside the three falls
    // through to Invalid.
    switch (mask.fit(input, pos)) {
    case TPictureMask::State::Acceptable: return Acceptable;
    case TPictureMask::State::Intermediate: return Intermediate;
    case TPictureMask::State::Invalid: return Invalid;
    }
    return Invalid;
}

QString InputHint(const TPictureMask &mask)
{
    if (mask.kind() != TMaskKind::Date && mask.kind() != TMaskKind::DateTime && mask.kind() != TMaskKind::Time)
        return QString();
    // Only date, time and date-time masks give a hint. A time mask is all time part, and a
    // date-time mask splits at its first blank. The result is the date part, the time part, or
    // both joined by a blank, whichever are non-empty.
    QString datePart = mask.mask(), timePart;
    if (mask.kind() == TMaskKind::Time)
        std::swap(datePart, timePart);
    else if (mask.kind() == TMaskKind::DateTime)
        timePart = datePart.section(' ', 1), datePart = datePart.section(' ', 0, 0);
    // German letters for day, month and year: "TT.MM.JJJJ".
    datePart = TranslateChars(datePart, QStringLiteral("dDmMnNyYwW"), QStringLiteral("TTMMMMJJWW"));
    timePart = TranslateChars(timePart, QStringLiteral("HMSt"), QStringLiteral("hmsa"));
    return timePart.isEmpty() ? datePart : datePart.isEmpty() ? timePart : datePart + ' ' + timePart;
}

// ---- base ----

TMaskEditBase::TMaskEditBase(QWidget *parent) : QLineEdit(parent), validator_(new TMaskValidator(this))
{
    setValidator(validator_);
}

void TMaskEditBase::setPictureMask(const TPictureMask &mask)
{
    validator_->mask = mask;
    // Number masks check the digits themselves: their shown text is longer than what is typed.
    const bool fixedLength = mask.kind() != TMaskKind::Number && mask.maxLength() > 0;
    setMaxLength(fixedLength ? mask.maxLength() : 32767);
    setPlaceholderText(InputHint(mask));
}

void TMaskEditBase::setValueList(const QStringList &entries, int defaultIndex)
{
    valueList_ = entries;
    defaultIndex_ = defaultIndex;
}

void TMaskEditBase::showValueList()
{
    if (valueList_.isEmpty())
        return;
    // The default entry is highlighted unless the trimmed text matches an entry's value. The loop
    // does not stop at a match, so the last matching entry wins.
    int current = defaultIndex_;
    for (int i = 0; i < valueList_.size(); ++i)
        if (!text().isEmpty() && InputDefaultValue(valueList_[i]) == text().trimmed())
            current = i;
    QStringList shown;
    for (const QString &entry : valueList_) // "R ~= Rechnung" is shown "R – Rechnung"
        shown << (entry.contains(QLatin1String("~=")) ? InputDefaultValue(entry) + QStringLiteral(" – ")
                                                            + entry.section(QLatin1String("~="), 1).trimmed()
                                                      : entry);
    // The popup shows reworded entries, but the callback maps the row back to the configured
    // entry, so takeValue and valueChosen receive it as listed.
    TValueListPopup::Show(this, shown, current, [this](int row) {
        const QString entry = valueList_.value(row);
        takeValue(entry);
        emit valueChosen(entry);
    });
}

void TMaskEditBase::takeValue(const QString &entry)
{
    setText(InputDefaultValue(entry));
    setModified(true);
}

// ---- stand-alone ----

TxMaskEdit::TxMaskEdit(QWidget *parent) : TMaskEditBase(parent)
{
    // QLineEdit emits editingFinished on Return or when the focus leaves, so each finished entry
    // lands in the history.
    connect(this, &QLineEdit::editingFinished, this, [this] { addToHistory(text()); });
}

void TxMaskEdit::setXAutoIncValue(qint64 value)
{
    autoIncValue_ = value;
    // The value is stored in any case; the text changes only while xAutoIncEnable is set.
    if (xAutoIncEnable)
        setText(QString::number(value));
}

void TxMaskEdit::addToHistory(const QString &text)
{
    // Blank text is ignored, and a size of 0 or less turns the history off. A repeated text moves
    // to the top: with size 3 and [b, c, d], adding c gives [c, b, d], and then adding e gives [e,
    // c, b].
    if (text.trimmed().isEmpty() || xInputStackSize <= 0)
        return;
    history_.removeAll(text);
    history_.prepend(text);
    while (history_.size() > xInputStackSize)
        history_.removeLast();
}

void TxMaskEdit::showHistory()
{
    if (history_.isEmpty())
        return;
    TValueListPopup::Show(this, history_, 0, [this](int row) {
        setText(history_.value(row));
        setModified(true);
    });
}

void TxMaskEdit::keyPressEvent(QKeyEvent *event)
{
    const bool down = event->key() == Qt::Key_Down;
    // Ctrl is checked first, so Ctrl+Shift+Down opens the history. With xDisableDefaultStack set,
    // Shift+Down goes on to the line edit. F4 clears whatever the modifiers are.
    if (down && event->modifiers() & Qt::ControlModifier) {
        showHistory();
        return;
    }
    if (down && event->modifiers() & Qt::ShiftModifier && !xDisableDefaultStack) {
        showValueList();
        return;
    }
    if (event->key() == Qt::Key_F4) {
        clear();
        setModified(true);
        return;
    }
    TMaskEditBase::keyPressEvent(event);
}

// ---- bound to a field ----

// The program's style with a caret as wide as set (the line edit reads the width when it paints).
class TCaretStyle : public QProxyStyle
{
public:
    // The proxy wraps a new instance of the application style, looked up by name, and owns it.
    TCaretStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}
    int width = 0; // 0: the style's own
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        if (metric == PM_TextCursorWidth && width > 0)
            return width;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

TXDbMaskEdit::TXDbMaskEdit(QWidget *parent) : TMaskEditBase(parent)
{
    bind(this);
    caretStyle_ = new TCaretStyle;
    // The style is parented to the edit so it is deleted with it, because setStyle does not take
    // ownership.
    caretStyle_->setParent(this);
    setStyle(caretStyle_);
}

void TXDbMaskEdit::ShowActive(bool active)
{
    // Without a valid active colour nothing is switched on. The early return keeps ownBase_ from
    // being overwritten: it is saved only when switching on and restored only when switching off.
    active = active && activeColor.isValid();
    if (active == showsActive_)
        return;
    QPalette look = palette();
    if (active) {
        ownBase_ = look.color(QPalette::Base);
        look.setColor(QPalette::Base, activeColor);
    } else {
        look.setColor(QPalette::Base, ownBase_);
    }
    setPalette(look);
    // The caret is one average character wide, and at least 2 pixels: an average width of 7 gives
    // 7, and an average of 1 gives 2.
    caretStyle_->width = active ? qMax(2, fontMetrics().averageCharWidth()) : 0;
    showsActive_ = active;
    update();
}

int TXDbMaskEdit::CaretWidth() const
{
    // Asked as the line edit asks when it paints: without naming the widget.
    return style()->pixelMetric(QStyle::PM_TextCursorWidth);
}

bool TXDbMaskEdit::editing() const
{
    // The lookup keys, the double click and the default value all depend on this check.
    const Field *f = field();
    return f && !isReadOnly()
           && (f->dataSet().state() == DataSetState::Edit || f->dataSet().state() == DataSetState::Insert);
}

void TXDbMaskEdit::loadFromField()
{
    const Field *f = field();
    QString shown;
    // Without a field the text becomes empty. The modified flag is reset so that later focus
    // changes reload the text.
    if (f && !pictureMask().isEmpty())
        shown = hasFocus() ? pictureMask().editText(f->value()) : pictureMask().format(f->value());
    else if (f)
        shown = hasFocus() ? f->editText() : f->displayText();
    // The mask's own check would refuse a stored value that does not fit it: it is shown anyway.
    showUnchecked(shown);
    setModified(false);
}

bool TXDbMaskEdit::writeToField()
{
    return storeInField([this](Field &f) {
        const QString typed = text();
        if (pictureMask().isEmpty() || pictureMask().kind() == TMaskKind::Text)
            return SetFieldValue(&f, f.name(), typed);
        bool ok = false;
        const QVariant value = pictureMask().read(typed, &ok);
        if (!ok) {
            ShowDbError(QStringLiteral("WriteControlToField"), &f.dataSet(),
                        QStringLiteral("%1: '%2' passt nicht zur Maske %3").arg(f.name(), typed, pictureMask().mask()));
            return false;
        }
        // A read that succeeds without a value clears the field.
        if (!value.isValid())
            f.clear();
        else
            f.setValue(value);
        return true;
    });
}

namespace {
const QString kDateText = QStringLiteral("dd.MM.yyyy");
const QString kDateTimeText = QStringLiteral("dd.MM.yyyy hh:mm:ss");

bool ReadsDates(const TPictureMask &mask)
{
    return !mask.isEmpty() && mask.kind() != TMaskKind::Text;
}
} // namespace

QDateTime TXDbMaskEdit::DateValue() const
{
    const Field *f = field();
    QVariant value;
    // Unmodified text stands for the field's value, and a null field gives an invalid result.
    // Typed text is read through the mask or, when there is none, first as date and time and then
    // as a date alone.
    if (f && !isModified()) {
        value = f->isNull() ? QVariant() : f->value();
    } else if (ReadsDates(pictureMask())) {
        bool ok = false;
        value = pictureMask().read(text(), &ok);
        if (!ok)
            value = QVariant();
    } else {
        const QString typed = text().trimmed();
        const QDateTime stamp = QDateTime::fromString(typed, kDateTimeText);
        value = stamp.isValid() ? QVariant(stamp) : QVariant(QDate::fromString(typed, kDateText));
    }
    // A date alone becomes the start of that day.
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().startOfDay();
    return value.toDateTime();
}

void TXDbMaskEdit::TypeDateValue(const QDateTime &value)
{
    const bool withTime = field() && field()->kind() == orvo::db::FieldKind::DateTime;
    const QVariant shownValue = withTime ? QVariant(value) : QVariant(value.date());
    const QString shown = ReadsDates(pictureMask()) ? pictureMask().editText(shownValue)
                                                    : value.toString(withTime ? kDateTimeText : kDateText);
    showUnchecked(shown);
    // The modified flag keeps focus changes from reloading the field over the shown date.
    setModified(true);
}

void TXDbMaskEdit::showUnchecked(const QString &shown)
{
    const QValidator *check = validator();
    setValidator(nullptr);
    setText(shown);
    setValidator(check);
}

void TXDbMaskEdit::SetDefaultValue()
{
    const Field *f = field();
    // This runs only for text fields with a default entry while editing. takeValue is this class's
    // override, which already writes the field and moves the focus on, so the next line writes the
    // same text again.
    if (!f || f->kind() != orvo::db::FieldKind::Text || defaultIndex() < 0 || !editing())
        return;
    takeValue(valueList().at(defaultIndex()));
    writeToField();
}

void TXDbMaskEdit::SetLabelCaption(const QString &caption)
{
    if (!label_)
        return;
    const QString current = label_->text();
    // For example, "Kunden_Nr" becomes "Kunden Nr".
    if (current.isEmpty() || current.startsWith(objectName(), Qt::CaseInsensitive))
        label_->setText(QString(caption).replace('_', ' '));
}

void TXDbMaskEdit::takeValue(const QString &entry)
{
    TMaskEditBase::takeValue(entry);
    // A chosen value is written at once, not when the field is left.
    writeToField();
    focusNextChild(); // as with Down
}

void TXDbMaskEdit::lookup()
{
    if (!valueList().isEmpty())
        showValueList();
    else
        emit lookupRequested();
}

void TXDbMaskEdit::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    if (editing()) {
        if ((key == Qt::Key_Down && shift) || key == Qt::Key_F3) {
            lookup();
            return;
        }
        // Return or Enter in an empty field that has a value list opens the list instead of
        // confirming.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && text().isEmpty() && !valueList().isEmpty()) {
            showValueList();
            return;
        }
    }
    // Up in a first field and plain Down in a last field are swallowed, so the focus stays where
    // it is.
    if ((key == Qt::Key_Up && firstField) || (key == Qt::Key_Down && lastField && !shift))
        return;
    TMaskEditBase::keyPressEvent(event);
}

void TXDbMaskEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (editing()) {
        lookup();
        return;
    }
    TMaskEditBase::mouseDoubleClickEvent(event);
}

void TXDbMaskEdit::focusInEvent(QFocusEvent *event)
{
    TMaskEditBase::focusInEvent(event);
    // The base runs first. Unless typed text is pending, the field's edit text replaces the
    // display text.
    if (!isModified())
        loadFromField(); // the edit text
}

void TXDbMaskEdit::focusOutEvent(QFocusEvent *event)
{
    TMaskEditBase::focusOutEvent(event);
    // A modified text stays as typed; an unmodified one returns to the display text.
    ShowActive(false);
    if (!isModified())
        loadFromField(); // the display text
}

void TXDbMaskEdit::setInputEnabled(bool enabled)
{
    // Read-only also makes editing() false, so the lookup keys and the double click stop working.
    setReadOnly(!enabled);
}
