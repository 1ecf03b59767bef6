/*
 * Sends commands to named handlers through the message controller, after first checking that the
 * name is registered. FrageHandler checks the name with HandlerRegistriert, then calls
 * SendCommandResult. SendeAnHandler discards the answer. LegeDatensatzAn runs ADD, SETFIELDVALUES,
 * EDITPOST and GETFIELDVALUES in that order.
 */
#include "sales/Orvo_HandlerRuf.h"

#include "core/Ob_MessageController.h"
#include "core/Ob_Strings.h"

bool HandlerRegistriert(const QString &name)
{
    const TMessageController *controller = MessageController();
    // Without a controller no name counts as registered.
    if (!controller)
        return false;
    const QStringList namen = controller->RegisteredNames();
    // The name is compared with SameText against each registered name.
    return std::any_of(namen.begin(), namen.end(), [&](const QString &n) { return SameText(n, name); });
}

bool FrageHandler(const QString &name, const QString &command, const QString &params, QString &antwort)
{
    // Cleared first, so an unregistered handler leaves an empty answer.
    antwort.clear();
    return HandlerRegistriert(name) && SendCommandResult(name, command, params, antwort);
}

bool SendeAnHandler(const QString &name, const QString &command, const QString &params)
{
    QString antwort;
    return FrageHandler(name, command, params, antwort);
}

QMap<QString, QString> LegeDatensatzAn(const QString &handler, const QList<std::pair<QString, QString>> &werte,
                                       const QStringList &antwortFelder)
{
    QMap<QString, QString> antwort;
    // When ADD is not handled, nothing else is sent and the map stays empty.
    if (!SendeAnHandler(handler, QStringLiteral("ADD")))
        return antwort;
    QStringList zuweisungen;
    for (const auto &[feld, wert] : werte) {
        QString text = wert;
        // Example: the value "A;B|C" is sent as "A,B,C".
        text.replace(QLatin1Char(';'), QLatin1Char(',')).replace(QLatin1Char('|'), QLatin1Char(','));
        zuweisungen << feld + QLatin1Char('=') + text;
    }
    QString ergebnis;
    if (!zuweisungen.isEmpty())
        FrageHandler(handler, QStringLiteral("SETFIELDVALUES"), zuweisungen.join(QLatin1Char(';')), ergebnis);
    SendeAnHandler(handler, QStringLiteral("EDITPOST"));
    FrageHandler(handler, QStringLiteral("GETFIELDVALUES"), antwortFelder.join(QLatin1Char(',')), ergebnis);
    // Each reply line is "Feld=Wert". The key is the text before the first '=', and the value
    // keeps everything after it. Example: "ort=a=b" gives ORT with "a=b".
    for (const QString &zeile : ergebnis.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        antwort.insert(zeile.section(QLatin1Char('='), 0, 0).trimmed().toUpper(), zeile.section(QLatin1Char('='), 1).trimmed());
    return antwort;
}
