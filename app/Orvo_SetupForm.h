#pragma once
// This edition's settings dialog: the general topics restored, "Allgemeines" shown first.

#include "core/ui/Ob_SetupForm.h"

class TOrvo_SetupForm : public TSetupForm
{
    Q_OBJECT
public:
    explicit TOrvo_SetupForm(QWidget *parent = nullptr);
};
