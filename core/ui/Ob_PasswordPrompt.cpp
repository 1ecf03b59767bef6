#include "core/ui/Ob_PasswordPrompt.h"

#include "core/Ob_CoreSettings.h"
#include "core/Ob_Globals.h"
#include "core/Ob_MessageBoxes.h"
#include "core/Ob_PasswordCheck.h"
#include "core/ui/Ob_Logo.h"
#include "core/ui/Ob_ModalDialog.h"
#include "core/ui/Ob_PasswordReveal.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

TPasswordAnswer gAnswer;

class TPasswordInput : public QDialog
{
public:
    TPasswordInput(QWidget *owner, const QString &message, const QString &caption)
        : QDialog(owner)
    {
        setObjectName(QStringLiteral("TPasswordInput"));
        setWindowTitle(caption == QLatin1String("DEFAULT") && owner ? owner->window()->windowTitle()
                       : caption == QLatin1String("DEFAULT")        ? QStringLiteral("Passworteingabe")
                                                                    : caption);
        auto *icon = new QLabel;
        icon->setPixmap((owner && !owner->window()->windowIcon().isNull() ? owner->window()->windowIcon()
                                                                          : OrvoLogoIcon())
                            .pixmap(48, 48));
        auto *text = new QLabel(QString(message).replace(';', '\n'));
        edit_ = new QLineEdit;
        edit_->setObjectName(QStringLiteral("ED_Password"));
        TPasswordReveal::Install(edit_);
        auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        auto *row = new QHBoxLayout;
        row->addWidget(icon, 0, Qt::AlignTop);
        auto *column = new QVBoxLayout;
        column->addWidget(text);
        column->addWidget(edit_);
        row->addLayout(column, 1);
        auto *layout = new QVBoxLayout(this);
        layout->addLayout(row);
        layout->addWidget(buttons);
    }
    QString entry() const { return edit_->text(); }
    void clearEntry() { edit_->clear(); }

private:
    QLineEdit *edit_ = nullptr;
};

} // namespace

void SetPasswordPromptAnswer(TPasswordAnswer answer)
{
    gAnswer = std::move(answer);
}

bool PasswordPrompt(QWidget *owner, const QString &expected, int, const QString &message, const QString &caption)
{
    std::unique_ptr<TPasswordInput> dialog;
    for (;;) {
        QString entry;
        bool ok = false;
        if (gAnswer) {
            ok = gAnswer(entry);
        } else {
            if (!dialog)
                dialog = std::make_unique<TPasswordInput>(owner, message, caption);
            dialog->clearEntry();
            ok = ExecDialog(*dialog);
            entry = dialog->entry();
        }
        const TPasswordVerdict verdict = CheckPassword(entry, expected);
        SetSuperUserSession(CoreSettings().security.superUser || verdict.master);
        if (!ok)
            return false;
        if (verdict.accepted)
            return true;
        ShowErrorBox(10010, UserName(), owner, true);
    }
}
