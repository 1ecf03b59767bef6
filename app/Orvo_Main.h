#pragma once
// This edition's main window.

#include "core/ui/Ob_MainForm.h"

class TOrvo_Main : public TMainForm
{
    Q_OBJECT
public:
    explicit TOrvo_Main(QWidget *parent = nullptr);
};
