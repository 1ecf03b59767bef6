#pragma once
// Settings page "Sicherheit" (tag 130): administrators, functions reserved for them, the
// administrator password and the superuser; a second tab edits the main configuration. The page
// opens only after the administrator password was entered.

#include "core/ui/Ob_SetupFrame.h"

#include <array>

class QCheckBox;
class QLineEdit;
class QTabWidget;
class TOb_EditIniFileFrame;
class tOb_MemIniFile;

class TOb_SetupSecurityFrame : public TSetupFrame
{
    Q_OBJECT
public:
    explicit TOb_SetupSecurityFrame(tOb_MemIniFile &ini, QWidget *parent = nullptr);

    // Asks for the administrator password until it was accepted once.
    bool Activate() override;
    void SetValues() override;
    void UpdateView() override;
    // Station numbers only, and a password.
    bool Validate() override;
    void GetValues(bool closing) override;

    QTabWidget *tabs;
    QLineEdit *ED_AdminPassword;
    QLineEdit *ED_Admins;
    QLineEdit *ED_AdminStations;
    // "Einstellungen", "Druckmenüs bearbeiten", "SQL-Filter", "Feldeigenschaften": checked =
    // for administrators only.
    std::array<QCheckBox *, 4> functionBoxes{};
    QCheckBox *CB_Superuser;
    QLineEdit *ED_TablePassword;
    QLineEdit *ED_TransportPassword;
    TOb_EditIniFileFrame *iniEditor;

private:
    tOb_MemIniFile &ini_;
    bool unlocked_ = false;
    bool fifthFlag_ = false; // kept as read: no box shows it
};
