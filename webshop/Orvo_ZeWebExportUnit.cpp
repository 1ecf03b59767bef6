/*
 * Constructs the web-shop data module, which reports a startup status and then registers the
 * "WEBSHOP" handler.
 */
#include "webshop/Orvo_ZeWebExportUnit.h"

TZe_WebExportDM::TZe_WebExportDM(QObject *parent)
    : TOb_BaseDatamodul(QStringLiteral("TZe_WebExportDM"), parent)
{
    StartupStatus(QStringLiteral("Web-Interface ..."));
    RegisterHandler(QStringLiteral("WEBSHOP"));
}
