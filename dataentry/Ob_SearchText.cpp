/*
 * Reads a typed search text into criteria and turns criteria into SQL WHERE and ORDER BY
 * fragments. ParseSearchText gathers blank-separated words into criteria closed by AND, OR, END or
 * a SORT word, and reads each one with ReadCriterion. SearchWhere looks each criterion's field up
 * by name and hands it to SearchCondition, which splits the value on ';', expands macros and lets
 * ValueCondition write one condition per value according to the field kind. Text values become
 * LIKE or comparison patterns against the upper-cased field. Numbers, Booleans, times and dates
 * must parse first and are written back as literals; a value that fails yields an error entry and
 * no SQL.
 */
#include "dataentry/Ob_SearchText.h"

#include "core/Ob_DateTime.h"
#include "core/Ob_Strings.h"
#include "db/Ob_DB_FieldValues.h"
#include "db/Ob_DB_SQL.h"

#include <QRegularExpression>

using orvo::db::FieldKind;

namespace {

// The characters an operator is made of; a run such as "=<" is read as one operator, and its last
// character decides the kind.
const QString kOperators = QStringLiteral("=<>!");

// Whole-word match in any case, so "ANDERS" or "ORT" stays part of the criterion.
bool IsEndWord(const QString &word)
{
    for (const char *keyword : {"AND", "OR", "END"})
        if (SameText(word, QLatin1String(keyword)))
            return true;
    return false;
}

// "SORT" alone or "SORT=…" opens a sort list; "SORTE" does not, since the fifth character must be
// '='.
bool IsSortWord(const QString &word)
{
    return word.startsWith(QLatin1String("SORT"), Qt::CaseInsensitive)
           && (word.size() == 4 || word.at(4) == '=');
}

QString StripEnclosingQuotes(QString value)
{
    value = value.trimmed();
    // Only a quote at both ends is removed, and only when at least two characters remain to hold
    // them, so "'Meier'" gives "Meier" and a lone "'" stays.
    if (value.size() >= 2 && value.startsWith('\'') && value.endsWith('\''))
        value = value.mid(1, value.size() - 2);
    return value;
}

// "NOT (Name=x)", "NOT(Name=x)", "!(Name=x)": the inner criterion and the negation.
QString TakeNegation(QString text, bool &negated)
{
    text = text.trimmed();
    negated = false;
    // NOT must be followed by a blank or '(', so a field such as "NOTE=x" is not read as a
    // negation.
    if (text.startsWith(QLatin1String("NOT"), Qt::CaseInsensitive) && text.size() > 3
        && (text.at(3) == ' ' || text.at(3) == '(')) {
        negated = true;
        text = text.mid(3).trimmed();
    } else if (text.startsWith(QLatin1String("!("))) {
        negated = true;
        // Only the '!' is cut off; the '(' stays so the parenthesis check below removes the pair.
        text = text.mid(1).trimmed();
    }
    // Parentheses go only with a negation; "(Name=x)" alone keeps them and its field reads as
    // "(Name".
    if (negated && text.startsWith('(') && text.endsWith(')'))
        text = text.mid(1, text.size() - 2).trimmed();
    return text;
}

// Maps the last operator character; '=' and any other character give Equal, so "=>" reads as From.
TSearchOp OpOf(QChar c)
{
    switch (c.unicode()) {
    case '>':
        return TSearchOp::From;
    case '<':
        return TSearchOp::To;
    case '!':
        return TSearchOp::Not;
    default:
        return TSearchOp::Equal;
    }
}

// Example "Name =< 'M*'": opStart 5, opEnd 7, field "Name", op To from '<', value " 'M*'" loses
// '*' and its quotes and becomes "M". A negation replaces whatever operator was typed with Not.
bool ReadCriterion(const QString &text, TSearchCriterion &criterion)
{
    bool negated = false;
    const QString inner = TakeNegation(text, negated);
    int opStart = -1;
    for (int i = 0; i < inner.size() && opStart < 0; ++i)
        if (kOperators.contains(inner.at(i)))
            opStart = i;
    // No operator at all, or an operator in the first place (no field before it), rejects the
    // text.
    if (opStart <= 0)
        return false;
    int opEnd = opStart;
    while (opEnd < inner.size() && kOperators.contains(inner.at(opEnd)))
        ++opEnd;
    criterion.field = inner.left(opStart).trimmed();
    criterion.op = negated ? TSearchOp::Not : OpOf(inner.at(opEnd - 1));
    // Every '*' is removed before the quotes are stripped; prefix matching comes from
    // TextCondition, not from the stars.
    criterion.value = StripEnclosingQuotes(RemoveChars(inner.mid(opEnd), QStringLiteral("*")));
    // Fails when only blanks stand before the operator.
    return !criterion.field.isEmpty();
}

bool ReadNumber(const QString &text, double &value)
{
    // Optional sign, digits with an optional '.' or ',' fraction, or a bare fraction: "1,5" and
    // ".5" pass, "1.000,5" and "1e3" do not.
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+([.,]\\d*)?|[.,]\\d+)$"));
    const QString trimmed = text.trimmed();
    if (!number.match(trimmed).hasMatch())
        return false;
    value = TextToFloat(trimmed, 0);
    return true;
}

QString NumberLiteral(double value)
{
    // Whole values under 1e15 in size are written through qint64 without a fraction; others use up
    // to 15 significant digits, e.g. 2.5 gives "2.5".
    if (value == double(qint64(value)) && qAbs(value) < 1e15)
        return QString::number(qint64(value));
    return QString::number(value, 'g', 15);
}

bool HasUmlaut(const QString &text)
{
    // Only these seven letters count; any other non-ASCII letter takes the toUpper path in
    // TextLiteral.
    for (const QChar c : text)
        if (QStringLiteral("äöüßÄÖÜ").contains(c))
            return true;
    return false;
}

// A text pattern as SQL: upper-cased here, or through UPPER() when it holds umlauts (the engine
// upper-cases them as it does the field).
QString TextLiteral(const QString &value)
{
    if (HasUmlaut(value))
        return QStringLiteral("UPPER(") + QuotedSqlString(value) + ')';
    return QuotedSqlString(value.toUpper());
}

QString TextCondition(const QString &field, TSearchOp op, QString value, bool fullText)
{
    // '?' becomes the SQL one-character wildcard '_'; prefix appends '%', so Equal on "Mei"
    // matches every upper-cased text beginning with "MEI", or containing it when fullText is set.
    value.replace('?', '_');
    const QString upper = UpperExpr(field);
    const QString prefix = TextLiteral(value + '%');
    switch (op) {
    case TSearchOp::Equal:
        return upper + QStringLiteral(" LIKE ") + (fullText ? TextLiteral('%' + value + '%') : prefix);
    case TSearchOp::From:
        return '(' + upper + QStringLiteral(" >= ") + TextLiteral(value) + ')';
    case TSearchOp::To:
        // Every text that begins with the bound belongs to the range ("to M" keeps "Meier").
        return QStringLiteral("((%1 <= %2) OR (%1 LIKE %3))").arg(upper, TextLiteral(value), prefix);
    case TSearchOp::Not:
        // Not excludes every text beginning with the value, not just the equal one.
        return QStringLiteral("NOT (") + upper + QStringLiteral(" LIKE ") + prefix + ')';
    }
    return QString();
}

// Each operator becomes one parenthesized comparison; Not is written as "<>".
QString Compare(const QString &left, TSearchOp op, const QString &right)
{
    switch (op) {
    case TSearchOp::Equal:
        return '(' + left + QStringLiteral(" = ") + right + ')';
    case TSearchOp::From:
        return '(' + left + QStringLiteral(" >= ") + right + ')';
    case TSearchOp::To:
        return '(' + left + QStringLiteral(" <= ") + right + ')';
    case TSearchOp::Not:
        return '(' + left + QStringLiteral(" <> ") + right + ')';
    }
    return QString();
}

QString TimeLiteral(int seconds)
{
    // Seconds since midnight as an SQL time literal, e.g. 3725 gives TIME'01:02:05'.
    return QStringLiteral("TIME'") + QTime(0, 0).addSecs(seconds).toString(QStringLiteral("hh:mm:ss")) + '\'';
}

// One value of a criterion; false when it is no value of the field's kind.
bool ValueCondition(const TSearchField &field, TSearchOp op, const QString &value, bool fullText, QString &condition)
{
    const QString name = QuoteIdent(field.name);
    const FieldKind kind = field.kind;
    // Text and memo fields take every value, so this branch never fails.
    if (orvo::db::IsTextKind(kind) || kind == FieldKind::Memo) {
        condition = TextCondition(field.name, op, value, fullText);
        return true;
    }
    if (orvo::db::IsNumericKind(kind)) {
        double number = 0;
        if (!ReadNumber(value, number))
            return false;
        condition = Compare(name, op, NumberLiteral(number));
        return true;
    }
    if (kind == FieldKind::Boolean) {
        if (!IsBoolWord(value.trimmed()))
            return false;
        const QString literal = TextToBool(value.trimmed(), false) ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        // Booleans have no order: From and To compare for equality, only Not keeps its operator.
        condition = Compare(name, op == TSearchOp::Not ? TSearchOp::Not : TSearchOp::Equal, literal);
        return true;
    }
    if (kind == FieldKind::Time) {
        // -1 is the fallback ReadTime returns for text that is no time; any negative result
        // rejects the value.
        const int seconds = ReadTime(value, -1);
        if (seconds < 0)
            return false;
        condition = Compare(name, op, TimeLiteral(seconds));
        return true;
    }
    // Every kind not handled above is read as a date; a negative result means the text is no date.
    const TObDateTime read = ReadFieldDateTime(value);
    if (read < 0)
        return false;
    const QDate date = DateTimeToQDate(read);
    // For a day D: Equal covers from the start of D up to, not including, the start of D+1; To
    // uses "< D+1" so the whole of D still counts.
    if (kind == FieldKind::DateTime) {
        // A day holds every time of that day.
        const QString from = DateLiteral(date), next = DateLiteral(date.addDays(1));
        switch (op) {
        case TSearchOp::Equal:
            condition = QStringLiteral("(%1 >= %2 AND %1 < %3)").arg(name, from, next);
            break;
        case TSearchOp::From:
            condition = QStringLiteral("(%1 >= %2)").arg(name, from);
            break;
        case TSearchOp::To:
            condition = QStringLiteral("(%1 < %2)").arg(name, next);
            break;
        case TSearchOp::Not:
            condition = QStringLiteral("NOT (%1 >= %2 AND %1 < %3)").arg(name, from, next);
            break;
        }
        return true;
    }
    // Plain dates write Not as NOT (… = …) and the other operators through Compare.
    condition = op == TSearchOp::Not ? QStringLiteral("NOT (") + name + QStringLiteral(" = ") + DateLiteral(date) + ')'
                                     : Compare(name, op, DateLiteral(date));
    return true;
}

// The first field whose name matches in any case wins; the pointer points into fields and holds
// only while that list is unchanged.
const TSearchField *FindField(const QList<TSearchField> &fields, const QString &name)
{
    for (const TSearchField &f : fields)
        if (SameText(f.name, name))
            return &f;
    return nullptr;
}

} // namespace

TSearchText ParseSearchText(const QString &text)
{
    TSearchText result;
    QString tidy = text;
    // '~' lets several values be typed as "a~b"; they are split on ';' later in SearchCondition.
    tidy.replace('~', ';');
    const QStringList words = tidy.split(' ', Qt::SkipEmptyParts);
    QString current;
    // A criterion that ReadCriterion rejects is dropped without any error.
    auto finish = [&] {
        TSearchCriterion criterion;
        if (!current.trimmed().isEmpty() && ReadCriterion(current, criterion))
            result.criteria << criterion;
        current.clear();
    };
    for (int i = 0; i < words.size(); ++i) {
        const QString &word = words[i];
        if (IsSortWord(word)) {
            finish();
            // "SORT = Name, Datum": the words are joined without blanks to "=Name,Datum",
            // everything up to the first '=' goes, leaving "Name,Datum" for Items with ',' and ';'
            // as separators. Without any '=', indexOf gives -1 and nothing is removed.
            QString list = word.mid(4);
            while (i + 1 < words.size() && !IsEndWord(words[i + 1]) && !IsSortWord(words[i + 1]))
                list += words[++i];
            list.remove(0, list.indexOf('=') + 1);
            result.sort << Items(list, QStringLiteral(",;"));
        } else if (IsEndWord(word)) {
            finish();
        } else {
            // Words are rejoined with single blanks, so runs of blanks inside a value collapse to
            // one.
            current += (current.isEmpty() ? QString() : QStringLiteral(" ")) + word;
        }
    }
    finish();
    return result;
}

// Equal shows the bare value; the other operators put their character in front, the form
// CriterionFromControlText reads back.
QString CriterionControlText(TSearchOp op, const QString &value)
{
    switch (op) {
    case TSearchOp::From:
        return '>' + value;
    case TSearchOp::To:
        return '<' + value;
    case TSearchOp::Not:
        return '!' + value;
    case TSearchOp::Equal:
        break;
    }
    return value;
}

TSearchCriterion CriterionFromControlText(const QString &field, const QString &text)
{
    TSearchCriterion criterion{field, TSearchOp::Equal, text.trimmed()};
    // Only the first character is checked; "=x" gives Equal with value "x".
    if (!criterion.value.isEmpty() && kOperators.contains(criterion.value.at(0))) {
        criterion.op = OpOf(criterion.value.at(0));
        criterion.value = criterion.value.mid(1).trimmed();
    }
    // Cleaned like a parsed criterion: every '*' and then enclosing quotes are removed.
    criterion.value = StripEnclosingQuotes(RemoveChars(criterion.value, QStringLiteral("*")));
    return criterion;
}

QString ExpandSearchMacros(const QString &value, const TSearchContext &context)
{
    static const QRegularExpression date(QStringLiteral("\\$DATE(\\s*([+-]\\s*\\d+))?"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QString picture = QStringLiteral("dd.MM.yyyy");
    QString out = value;
    // Only the first $DATE is replaced. "$DATE -30": captured(2) is "-30", blanks are removed, and
    // the date 30 days before today is inserted. Without an offset the capture is empty and toInt
    // gives 0, so today is inserted.
    const QRegularExpressionMatch m = date.match(out);
    if (m.hasMatch()) {
        const int days = m.captured(2).remove(' ').toInt();
        out.replace(m.capturedStart(), m.capturedLength(), context.today.addDays(days).toString(picture));
    }
    const QDate first(context.today.year(), context.today.month(), 1);
    out.replace(QStringLiteral("$MONTHDAY1"), first.toString(picture), Qt::CaseInsensitive);
    // Last day of the month: the first of the next month minus one day.
    out.replace(QStringLiteral("$MONTHDAY31"), first.addMonths(1).addDays(-1).toString(picture), Qt::CaseInsensitive);
    out.replace(QStringLiteral("$YEARDAY1"), QDate(context.today.year(), 1, 1).toString(picture), Qt::CaseInsensitive);
    out.replace(QStringLiteral("$TIME"), context.now.toString(QStringLiteral("hh:mm:ss")), Qt::CaseInsensitive);
    out.replace(QStringLiteral("$USERID"), context.userId, Qt::CaseInsensitive);
    out.replace(QStringLiteral("$STATIONID"), QString::number(context.station), Qt::CaseInsensitive);
    return out;
}

QString SearchCondition(const TSearchField &field, const TSearchCriterion &criterion, bool fullText,
                        const TSearchContext &context, QString &error)
{
    QStringList parts;
    // Values that are empty after trimming and macro expansion are skipped, so "a;;b" yields two
    // conditions.
    for (const QString &raw : criterion.value.split(';')) {
        const QString value = ExpandSearchMacros(raw.trimmed(), context);
        if (value.isEmpty())
            continue;
        QString condition;
        if (!ValueCondition(field, criterion.op, value, fullText, condition)) {
            // The first value that does not fit the field stops the loop: error gets "field;value
            // as typed" and the result is "".
            error = field.name + ';' + raw.trimmed();
            return QString();
        }
        parts << condition;
    }
    if (parts.size() < 2)
        return parts.value(0);
    // Not one of several values: none of them.
    return '(' + parts.join(criterion.op == TSearchOp::Not ? QStringLiteral(" AND ") : QStringLiteral(" OR ")) + ')';
}

// A criterion on an unknown field adds "field;value" to errors, and one with a bad value adds its
// own error; both are left out while the others are still joined. The result is "" when no
// condition remains.
QString SearchWhere(const QList<TSearchField> &fields, const QList<TSearchCriterion> &criteria, bool fullText,
                    const TSearchContext &context, QStringList &errors)
{
    QStringList conditions;
    for (const TSearchCriterion &criterion : criteria) {
        const TSearchField *field = FindField(fields, criterion.field);
        if (!field) {
            errors << criterion.field + ';' + criterion.value;
            continue;
        }
        QString error;
        const QString condition = SearchCondition(*field, criterion, fullText, context, error);
        if (!error.isEmpty())
            errors << error;
        else if (!condition.isEmpty())
            conditions << condition;
    }
    return conditions.join(QStringLiteral(" AND "));
}

QString SearchOrderBy(const QList<TSearchField> &fields, const QStringList &sort, QStringList &errors)
{
    QStringList quoted;
    for (const QString &name : sort) {
        // Names are trimmed and matched in any case, then written with the field's own spelling;
        // an unmatched name goes to errors as written.
        const TSearchField *field = FindField(fields, name.trimmed());
        if (field)
            quoted << QuoteIdent(field->name);
        else
            errors << name;
    }
    return quoted.join(',');
}
