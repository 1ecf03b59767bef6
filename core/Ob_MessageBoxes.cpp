/*
 * Builds and shows the program's message boxes. Error, warning and information boxes and the
 * yes/no questions all pass their text through FormatMessageLines into a TMessageRequest, which
 * RunMessage shows. Real line breaks become ';' first, because ';' and '^' separate box lines.
 * Anything after a brace is markup that names the default button and a colour. Errors and warnings
 * are also written to the log before their box, and showHelperBox is handed to SetBoxReporter
 * during static initialisation.
 */
#include "core/Ob_MessageBoxes.h"

#include "core/Ob_FileLogger.h"
#include "core/Ob_MessageTexts.h"
#include "core/Ob_ReportHooks.h"
#include "core/Ob_Strings.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

// Maps the first markup letter to a button, ignoring case; J and Y both give Yes, and any unknown
// letter gives No.
TMsgButton buttonForLetter(QChar letter)
{
    switch (letter.toUpper().unicode()) {
    case 'A': return TMsgButton::All;
    case 'B': return TMsgButton::Abort;
    case 'C': return TMsgButton::Cancel;
    case 'I': return TMsgButton::Ignore;
    case 'J':
    case 'Y': return TMsgButton::Yes;
    case 'O': return TMsgButton::Ok;
    case 'R': return TMsgButton::Retry;
    default: return TMsgButton::No;
    }
}

// CRLF is replaced first so it yields one ';' rather than two; each lone LF or CR then becomes one
// ';' as well.
QString lineBreaksToSemicolons(QString text)
{
    return text.replace(QLatin1String("\r\n"), QLatin1String(";")).replace('\n', ';').replace('\r', ';');
}

// Questions keep the buttons their caller sets; every other kind gets a single Ok button that is
// also the default, overriding any default letter in the markup.
TMessageRequest makeRequest(TMsgKind kind, int number, const QString &text, QObject *owner, bool beep)
{
    TMessageRequest request = FormatMessageLines(text);
    request.kind = kind;
    request.number = number;
    request.owner = owner;
    request.beep = beep;
    if (kind != TMsgKind::Question) {
        request.buttons = {TMsgButton::Ok};
        request.defaultButton = TMsgButton::Ok;
    }
    return request;
}

// The default comes from the markup letter. Markup {O} on a Yes/No question names no button of the
// box, so No becomes the default; on a box without No, the first button does.
TMsgButton ask(int number, const QString &text, QObject *owner, QList<TMsgButton> buttons)
{
    const QString message = number != 0 ? MessageText(number, text) : text;
    TMessageRequest request = makeRequest(TMsgKind::Question, number, lineBreaksToSemicolons(message), owner, false);
    request.buttons = std::move(buttons);
    // Only a button the box has can be its default.
    if (!request.buttons.contains(request.defaultButton))
        request.defaultButton = request.buttons.contains(TMsgButton::No) ? TMsgButton::No : request.buttons.first();
    return RunMessage(request);
}

} // namespace

// The default starts as No and only markup changes it. Example: "Save?;Now{y,Color=red}" gives
// body "Save?;Now", default Yes with strictDefault set because y is lower case, and colorName
// "red". A Color= item counts anywhere in the markup, but only a first item that is not Color=
// sets the default.
TMessageRequest FormatMessageLines(const QString &text)
{
    TMessageRequest request;
    request.defaultButton = TMsgButton::No;

    const int brace = text.indexOf(QRegularExpression(QStringLiteral("[{}]")));
    QString body = brace < 0 ? text : text.left(brace);
    if (brace >= 0) {
        QString markup = text.mid(brace + 1);
        const int close = markup.indexOf('}');
        // Without a closing brace the markup runs to the end of the text.
        if (close >= 0)
            markup = markup.left(close);
        const QStringList pieces = Items(markup, QStringLiteral(",;"));
        for (const QString &piece : pieces) {
            if (piece.trimmed().startsWith(QLatin1String("Color="), Qt::CaseInsensitive))
                request.colorName = piece.trimmed().mid(6);
        }
        const QString first = pieces.isEmpty() ? QString() : pieces.first().trimmed();
        if (!first.isEmpty() && !first.startsWith(QLatin1String("Color="), Qt::CaseInsensitive)) {
            request.defaultButton = buttonForLetter(first.at(0));
            request.strictDefault = first.at(0).isLower();
        }
    }

    // A leading blank or '|' centres, '<' left-aligns and '>' right-aligns, and the marker is
    // dropped; any other first character keeps the request's default alignment.
    if (!body.isEmpty()) {
        const QChar marker = body.at(0);
        if (marker == ' ' || marker == '|') {
            request.alignment = Qt::AlignHCenter;
            body.remove(0, 1);
        } else if (marker == '<') {
            request.alignment = Qt::AlignLeft;
            body.remove(0, 1);
        } else if (marker == '>') {
            request.alignment = Qt::AlignRight;
            body.remove(0, 1);
        }
    }
    request.lines = PadMessageLines(body.split(QRegularExpression(QStringLiteral("[;^]"))), request.alignment);
    return request;
}

// The first pass trims trailing blanks and finds the longest line; the second prepends blanks.
// Example: "ab" and "abcd" give width 4, so centred "ab" gets one blank (room 2 halved, rounding
// down) and right-aligned "ab" gets two.
QStringList PadMessageLines(QStringList lines, Qt::Alignment alignment)
{
    qsizetype width = 0;
    for (QString &line : lines) {
        line = TrimTrailing(line);
        width = std::max(width, line.size());
    }
    for (QString &line : lines) {
        const qsizetype room = width - line.size();
        if (alignment == Qt::AlignHCenter)
            line.prepend(QString(room / 2, ' '));
        else if (alignment == Qt::AlignRight)
            line.prepend(QString(room, ' '));
        // Left: the blanks would be padded after the text and removed again as trailing blanks.
    }
    return lines;
}

void ShowErrorBox(int number, const QString &text, QObject *owner, bool beep)
{
    QString message = text;
    // With a number, a header built by MessageText(2049, …) and the text for that number are
    // joined by ';', so they show as separate lines; the joined text is also logged as an error.
    if (number != 0)
        message = MessageText(2049, QString::number(number)) + ';' + MessageText(number, text);
    message = lineBreaksToSemicolons(message);
    WriteLog(number, message, LOG_ERROR);
    RunMessage(makeRequest(TMsgKind::Error, number, message, owner, beep));
}

void ShowWarningBox(int number, const QString &text, QObject *owner, bool beep)
{
    // Same as the error box without the header line, and logged as a warning.
    QString message = number != 0 ? MessageText(number, text) : text;
    message = lineBreaksToSemicolons(message);
    WriteLog(number, message, LOG_WARNING);
    RunMessage(makeRequest(TMsgKind::Warning, number, message, owner, beep));
}

void ShowInfoBox(int number, const QString &text, QObject *owner, bool beep)
{
    if (InList(text.trimmed(), QStringLiteral("<none>,<ohne>"), QStringLiteral(","), true))
        return;
    const QString message = lineBreaksToSemicolons(number != 0 ? MessageText(number, text) : text);
    RunMessage(makeRequest(TMsgKind::Info, number, message, owner, beep));
}

TMsgButton AskYesNo(int number, const QString &text, QObject *owner)
{
    return ask(number, text, owner, {TMsgButton::Yes, TMsgButton::No});
}

TMsgButton AskYesNoCancel(int number, const QString &text, QObject *owner)
{
    return ask(number, text, owner, {TMsgButton::Yes, TMsgButton::No, TMsgButton::Cancel});
}

namespace {

// The file helpers below the boxes show theirs through this.
void showHelperBox(TMsgKind kind, int number, const QString &text)
{
    if (kind == TMsgKind::Error)
        ShowErrorBox(number, text);
    else if (kind == TMsgKind::Warning)
        ShowWarningBox(number, text);
    else
        ShowInfoBox(number, text);
}

// The comma expression makes SetBoxReporter run during static initialisation.
const bool gBoxReporterInstalled = (SetBoxReporter(showHelperBox), true);

} // namespace
