#include "app/Orvo_Main.h"

TOrvo_Main::TOrvo_Main(QWidget *parent)
    : TMainForm(parent)
{
    setObjectName(QStringLiteral("Orvo_Main"));
}
