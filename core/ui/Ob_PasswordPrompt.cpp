/*
 * Builds and shows the password window for a TPasswordRequest. ShowPasswordWindow places it on the
 * owner's top-level window and runs it through ExecDialog so the user-interface service can answer
 * for it. It hands back the typed text. PasswordPrompt only forwards to AskPassword.
 */
#include "core/ui/Ob_PasswordPrompt.h"

#include "core/ui/Ob_Logo.h"
#include "core/ui/Ob_ModalDialog.h"
#include "core/ui/Ob_PasswordReveal.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// A widget owner gives its top-level window; any other object, or none, falls back to the active
// window, which may itself be null.
QWidget *ownerWindow(QObject *owner)
{
    if (auto *widget = qobject_cast<QWidget *>(owner))
        return widget->window();
    return QApplication::activeWindow();
}

class TPasswordInput : public QDialog
{
public:
    TPasswordInput(QWidget *owner, const QString &message, const QString &caption)
        : QDialog(owner)
    {
        setObjectName(QStringLiteral("TPasswordInput"));
        // The caption "DEFAULT" means: use the owner's title, or "Passworteingabe" when there is
        // no owner or its title is empty.
        const bool ownCaption = caption != QLatin1String("DEFAULT");
        setWindowTitle(ownCaption ? caption
                       : owner && !owner->windowTitle().isEmpty() ? owner->windowTitle()
                                                                  : QStringLiteral("Passworteingabe"));
        auto *icon = new QLabel;
        // Shows the owner's window icon at 48 by 48, or the logo when there is no owner or it has
        // no icon.
        icon->setPixmap((owner && !owner->windowIcon().isNull() ? owner->windowIcon() : OrvoLogoIcon()).pixmap(48, 48));
        // Semicolons become line breaks, so "A;B" shows as two lines.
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

private:
    QLineEdit *edit_ = nullptr;
};

} // namespace

bool ShowPasswordWindow(const TPasswordRequest &request, QString &entry)
{
    TPasswordInput dialog(ownerWindow(request.owner), request.message, request.caption);
    const bool ok = ExecDialog(dialog);
    // The entry is filled even when the dialog is cancelled, so callers must check the returned
    // flag.
    entry = dialog.entry();
    return ok;
}

bool PasswordPrompt(QWidget *owner, const QString &expected, int helpContext, const QString &message,
                    const QString &caption)
{
    return AskPassword(owner, expected, helpContext, message, caption);
}
