#pragma once
// Picture masks of the masked edit fields: what a field accepts while typing and how its value
// is written. Plain rules without windows.
//
// Text masks, one position per character (a text may stay shorter than its mask):
//   X any character   ! any, upper-cased   L any, lower-cased   A a letter   a a letter or digit
//   i and 9 a digit   # a digit, blank or sign   \ the next character as it is   others: written as they are
// Number masks: '#' digits, ',' thousands groups, '.' the decimal point (whatever the locale;
//   the text uses the program's separators), a run of 'c' the currency symbol, and text before
//   and after ("##,###.## €", "ccc ##,###.##").
// Date masks: d dd day, m mm month, y yy yyyy year, nnn month name, www weekday name (upper-case
//   letters pad with blanks or write names in capitals), '/' the date separator.
// Time masks: h hh hour, m mm minute, s ss second (upper case pads with blanks), tt am/pm with
//   a 12-hour clock. Date and time masks may stand together, separated by a blank.

#include "platform/dataset/DbTypes.h"

#include <QString>
#include <QVariant>

enum class TMaskKind { Text, Number, Date, Time, DateTime };

struct TMaskSymbols
{
    QChar decimalSeparator = QLatin1Char('.');
    QChar thousandSeparator = QLatin1Char(',');
    QString currency;
    // The program's: the locale's separators and the program-wide currency symbol.
    static TMaskSymbols program();
};

class TPictureMask
{
public:
    enum class State { Invalid, Intermediate, Acceptable };

    TPictureMask() = default;
    TPictureMask(const QString &mask, TMaskKind kind, const TMaskSymbols &symbols = TMaskSymbols::program());

    // The kind a mask's letters show (for edits without a field).
    static TMaskKind GuessKind(const QString &mask);
    // The kind of mask a field of this kind takes.
    static TMaskKind KindOf(orvo::db::FieldKind kind);

    bool isEmpty() const { return mask_.isEmpty(); }
    QString mask() const { return mask_; }
    TMaskKind kind() const { return kind_; }
    // The longest text the mask writes; 0: no limit.
    int maxLength() const;

    // The value written in the mask (number masks with groups and symbols); empty for no value.
    QString format(const QVariant &value) const;
    // The value as typed again: number masks without groups and symbols, others as format.
    QString editText(const QVariant &value) const;
    // Text while typing: case rules applied, written characters of the mask put in front of the
    // next typed one; Invalid when a character does not fit, Intermediate while incomplete.
    State fit(QString &text, int &cursor) const;
    // The value of a text: a null value for an empty text; ok false when the text is none.
    QVariant read(const QString &text, bool *ok = nullptr) const;

private:
    State fitPositions(QString &text, int &cursor) const;
    State fitNumber(QString &text) const;
    QString numberDigits(const QString &text, bool *ok) const;

    QString mask_;
    TMaskKind kind_ = TMaskKind::Text;
    TMaskSymbols symbols_;
    // Number masks.
    int integerDigits_ = 0;
    int decimals_ = 0;
    bool grouped_ = false;
    QString prefix_, suffix_;
};

// A text field's mask fitted to the field's length: cut, or padded with its last character
// ("XXXXXXXXXX" and 5 -> "XXXXX", "!X" and 5 -> "!XXXX").
QString FitPictureMask(const QString &mask, int fieldLength);
// A currency field's mask with " " + symbol appended when it shows no currency symbol.
QString WithCurrencySymbol(const QString &mask, const QString &symbol);
