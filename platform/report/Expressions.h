#pragma once
// Report expressions: the [expression #format] parts of a text, and their translation into
// JavaScript. Data fields <DS."Field"> and, in expressions, DS.Field become field reads;
// <Variable>, variables and the built-ins ([Date], [Page#], [TotalPages#], [Line#], …)
// become variable reads; SUM/MIN/MAX/AVG/COUNT become aggregates of a band.

#include <QList>
#include <QStringList>
#include <functional>

namespace orvo::report {

struct TextPart
{
    QString text;        // literal text, or the expression without brackets and format
    bool expression = false;
    QString format;      // "#N…", "#D…", "#B…" or empty
};

// Splits a text at its [expression] parts; a '[' without its ']' stays text.
QList<TextPart> SplitExpressions(const QString &text);
// Splits "expr #N%2.2f" into expression and format.
TextPart SplitFormat(const QString &expression);

struct AggregateCall
{
    QString function; // SUM, MIN, MAX, AVG or COUNT
    QString argument; // JavaScript of the value (empty for COUNT)
    QString band;     // the data band whose rows count; empty: the default band
    int flags = 0;    // 1: rows of hidden bands count too
};

// A translated expression. Plain field and variable reads are marked, so they can be read
// without running the script engine.
struct Translation
{
    enum Kind { Script, Field, Variable };
    Kind kind = Script;
    QString javaScript;
    QString first, second; // data set and field, or the variable name
};

class ExpressionTranslator
{
public:
    QStringList dataSets;                          // user names of the report's data sets
    std::function<bool(const QString &)> isVariable; // a report variable of that name exists
    std::function<int(const AggregateCall &)> addAggregate; // returns the aggregate's number

    Translation translateExpression(const QString &expression) const;
    // Scripts keep their own syntax; only <…> forms are translated.
    QString translateScript(const QString &script) const;

    static bool isBuiltin(const QString &name);
    static QString fieldCall(const QString &dataSet, const QString &field);
    static QString variableCall(const QString &name);

private:
    QString translate(const QString &text, bool expressionMode, int *tokens, bool *otherText,
                      Translation *single) const;
    bool angleForm(const QString &content, QString &out, Translation *single) const;
    qsizetype dataSetAt(const QString &text, qsizetype pos) const;
};

} // namespace orvo::report
