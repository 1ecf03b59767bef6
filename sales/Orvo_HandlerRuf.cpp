#include "sales/Orvo_HandlerRuf.h"

#include "core/Ob_MessageController.h"
#include "core/Ob_Strings.h"

bool HandlerRegistriert(const QString &name)
{
    const TMessageController *controller = MessageController();
    if (!controller)
        return false;
    const QStringList namen = controller->RegisteredNames();
    return std::any_of(namen.begin(), namen.end(), [&](const QString &n) { return SameText(n, name); });
}

bool FrageHandler(const QString &name, const QString &command, const QString &params, QString &antwort)
{
    antwort.clear();
    return HandlerRegistriert(name) && SendCommandResult(name, command, params, antwort);
}

bool SendeAnHandler(const QString &name, const QString &command, const QString &params)
{
    QString antwort;
    return FrageHandler(name, command, params, antwort);
}
