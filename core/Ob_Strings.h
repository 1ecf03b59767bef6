#pragma once
// The program's text conventions: separator lists, words, Booleans and numbers.
// A list item is a maximal run of non-separator characters: runs of separators count as one
// and a list never has empty items. Items are numbered from 1.

#include <QString>
#include <QStringList>

// ---- lists ----
int ItemCount(const QString &text, const QString &separators);
QString ItemAt(int n, const QString &text, const QString &separators);
// 0-based position of the first character of item n, or -1.
int ItemPosition(int n, const QString &text, const QString &separators);
int ItemAsInteger(int n, const QString &text, int defaultValue, const QString &separators);
bool ItemAsBool(int n, const QString &text, bool defaultValue, const QString &separators);
QStringList Items(const QString &text, const QString &separators);
// whole: some item equals value ignoring case; otherwise some item begins with it.
bool InList(const QString &value, const QString &list, const QString &separators, bool whole = true);
// Some item of values (separated by ',' or ';') is InList.
bool AnyInList(const QString &values, const QString &list, const QString &separators, bool whole = true);
QString JoinLines(const QStringList &lines, const QString &separator);
// Items of a quoted comma text ("a b",c,"d ""e""") joined by separator.
QString CommaTextToList(const QString &commaText, const QString &separator);
QStringList ParseCommaText(const QString &commaText);
QString SortedItems(const QString &text, const QString &separators);
// Each marker in the template is replaced by the next item of values; leftover markers go.
QString ReplaceEach(const QString &templ, QChar marker, const QString &values, const QString &separators);
// The text before the first separator (leading separators dropped); text keeps the rest.
QString TakeFirstItem(QString &text, const QString &separators);

// ---- characters and words ----
QString RemoveChars(const QString &text, const QString &characters);
QString TranslateChars(const QString &text, const QString &from, const QString &to);
QString ReplaceText(const QString &text, const QString &oldText, const QString &newText);
QString TrimTrailing(const QString &text);
QString StripQuotes(const QString &text);
QString FoldUmlauts(const QString &text);
QString DosToAnsi(const QString &text);
// Up to the first blank outside double quotes, trimmed; the remainder trimmed on the left.
// With commandLine the rest is instead all program parameters joined by blanks.
QString FirstWord(const QString &text);
QString RestAfterFirstWord(const QString &text, bool commandLine = false);
QString UpperText(const QString &text);
bool SameText(const QString &a, const QString &b);

// ---- numbers ----
int TextToInt(const QString &text, int defaultValue);
qint64 TextToInt64(const QString &text, qint64 defaultValue);
// "1,5" and "1.5" both read 1.5 in any locale; no thousands separators.
double TextToFloat(const QString &text, double defaultValue);
// Decimal text with '.'; with localise the locale's decimal separator.
QString FloatToText(double value, bool localise = false);
QString IntToText(qint64 value);
QString HexWord(quint16 value);

// The decimal separator of the locale captured at start (used by TextToFloat).
QChar LocaleDecimalSeparator();
void CaptureLocaleDecimalSeparator();

// ---- Booleans ----
// "ON,1,TRUE,YES,J,Y,WAHR" true, "OFF,0,FALSE,NO,N,FALSCH" false, else the default.
bool TextToBool(const QString &text, bool defaultValue);
bool IsBoolWord(const QString &text);
QString BoolToYesNo(bool value); // "Yes" / "No"
QString BoolToOnOff(bool value); // "On" / "Off"
