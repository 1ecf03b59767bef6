/*
 * Builds the postal-code input mask with five fields on one tab over the given source. Activation
 * does what the base does and, when the frame sits under a different parent handler, sends that
 * parent ACTIVEHANDLER and then SELECT_TS_B, both with this frame's handler name.
 */
#include "masterdata/ui/Orvo_PostleitFrame.h"

#include "core/Ob_MessageController.h"
#include "core/Ob_Strings.h"

namespace {
TInstanceCounter g_postleitCount;
}

TORVO_PostleitFrame::TORVO_PostleitFrame(QWidget *parent, orvo::db::DataSource *source)
    : TOb_DB_MaskInputFrame(parent, QStringLiteral("ORVO_PostleitFrame"), &g_postleitCount)
{
    QWidget *tab = AddFieldTab(QStringLiteral("Postleitzahlen"));
    AddField(tab, QStringLiteral("Postleitzahl"), QStringLiteral("PLZ:"));
    AddField(tab, QStringLiteral("Ort"), QStringLiteral("Ort:"));
    AddField(tab, QStringLiteral("Strasse"), QStringLiteral("Strasse:"));
    AddField(tab, QStringLiteral("HausNrVon"), QStringLiteral("Haus-Nr. von:"));
    AddField(tab, QStringLiteral("HausNrBis"), QStringLiteral("Haus-Nr. bis:"));
    InitFrame(source);
}

void TORVO_PostleitFrame::ActivateFame(const QString &name)
{
    TOb_DB_MaskInputFrame::ActivateFame(name);
    // With no parent, or with the frame as its own parent, nothing is sent.
    if (ParentHandlerName().isEmpty() || SameText(ParentHandlerName(), HandlerName()))
        return; // not inside the master-data window
    SendCommandLine(ParentHandlerName(), QStringLiteral("ACTIVEHANDLER ") + HandlerName());
    // The active handler is announced before the tab is selected.
    SendCommandLine(ParentHandlerName(), QStringLiteral("SELECT_TS_B ") + HandlerName());
}
