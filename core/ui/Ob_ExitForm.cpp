/*
 * Counts a number of seconds down in a window that stays on top and beeps every second. When the
 * count reaches zero, or the user presses the exit-now button, it runs the EXIT command line and
 * closes. The cancel button works only when the countdown was made cancellable; it stops the timer
 * and traces the user name and any note. The window deletes itself on close, and a guarded pointer
 * lets OpenExitForm and HandleCloseRequest reuse the open window or see that none is open.
 */
#include "core/ui/Ob_ExitForm.h"

#include "core/Ob_ExitCountdown.h"
#include "core/Ob_Globals.h"
#include "core/Ob_MessageController.h"
#include "core/Ob_Trace.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
// QPointer turns null when the window deletes itself, so the next OpenExitForm builds a new one.
QPointer<TOb_ExitForm> gExitForm;
const QString kSender = QStringLiteral("EXITFORM");
} // namespace

TOb_ExitForm::TOb_ExitForm(int seconds, bool cancellable, QWidget *parent)
    : TBaseForm(parent, QStringLiteral("Ob_ExitForm"))
    , remaining_(seconds)
{
    // Every way out ends in close(), which then also deletes the window.
    setAttribute(Qt::WA_DeleteOnClose);
    FormSavePosition = false;
    setWindowTitle(QStringLiteral("OrvoWin beenden"));
    setWindowFlag(Qt::WindowStaysOnTopHint);

    auto *central = new QWidget;
    auto *title = new QLabel(QStringLiteral("OrvoWin soll zur Wartungszwecken beendet werden"));
    QFont big = title->font();
    big.setPointSize(big.pointSize() + 3);
    big.setBold(true);
    title->setFont(big);
    title->setAlignment(Qt::AlignCenter);
    countdown_ = new QLabel(CountdownText(seconds));
    QFont huge = countdown_->font();
    huge.setPointSize(huge.pointSize() * 3);
    huge.setBold(true);
    countdown_->setFont(huge);
    countdown_->setAlignment(Qt::AlignCenter);
    note_ = new QLineEdit;
    cancel_ = new QPushButton(QStringLiteral("Beenden abbrechen"));
    cancel_->setEnabled(cancellable);
    auto *now = new QPushButton(QStringLiteral("jetzt beenden"));
    connect(cancel_, &QPushButton::clicked, this, &TOb_ExitForm::cancelExit);
    connect(now, &QPushButton::clicked, this, &TOb_ExitForm::exitNow);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cancel_);
    buttons->addStretch(1);
    buttons->addWidget(now);
    auto *layout = new QVBoxLayout(central);
    layout->addWidget(title);
    layout->addWidget(countdown_);
    layout->addWidget(new QLabel(QStringLiteral("Hinweis an den Administrator senden")));
    layout->addWidget(note_);
    layout->addLayout(buttons);
    setCentralWidget(central);
    resize(460, 260);

    // Example: with 3 seconds the label shows 3, and the ticks show 2, 1 and 0, the third tick
    // also exiting.
    timer_.setInterval(1000);
    connect(&timer_, &QTimer::timeout, this, &TOb_ExitForm::tick);
    timer_.start();
}

QString TOb_ExitForm::countdownText() const
{
    return countdown_->text();
}

bool TOb_ExitForm::cancelEnabled() const
{
    return cancel_->isEnabled();
}

void TOb_ExitForm::tick()
{
    // The count drops before it is tested, so a window opened with 0 or fewer seconds exits at its
    // first tick.
    --remaining_;
    countdown_->setText(CountdownText(remaining_));
    QApplication::beep();
    if (remaining_ > 0)
        return;
    timer_.stop();
    Trace(QStringLiteral("OrvoWin wird beendet ") + note_->text(), kSender, TRACE_INFO);
    ExecCommandLine(QStringLiteral("EXIT"), true);
    close();
}

void TOb_ExitForm::exitNow()
{
    timer_.stop();
    ExecCommandLine(QStringLiteral("EXIT"), true);
    close();
}

void TOb_ExitForm::cancelExit()
{
    timer_.stop();
    Trace(QStringLiteral("Das beenden des Programms wurde vom Benutzer <") + UserName() + QStringLiteral("> abgebrochen "),
          kSender, TRACE_INFO);
    if (!note_->text().trimmed().isEmpty())
        Trace(QStringLiteral("Antwort von <") + UserName() + QStringLiteral(">: ") + note_->text(), kSender, TRACE_INFO);
    close();
}

TOb_ExitForm *ExitForm()
{
    return gExitForm.data();
}

TOb_ExitForm *OpenExitForm(int seconds, bool cancellable)
{
    // An open window keeps its own seconds and cancellable flag; the arguments count only when a
    // window is created.
    if (!gExitForm) {
        gExitForm = new TOb_ExitForm(seconds, cancellable, TBaseForm::MainWindow());
        // Although it has the main window as parent, the flag makes it a separate top-level
        // window.
        gExitForm->setWindowFlag(Qt::Window);
    }
    gExitForm->show();
    gExitForm->raise();
    return gExitForm.data();
}

void HandleCloseRequest(const QString &params)
{
    const TCloseRequest request = ParseCloseRequest(params);
    switch (request.kind) {
    case TCloseRequest::CancelCountdown:
        // Closing here stops the countdown without the cancel trace that cancelExit writes.
        if (gExitForm)
            gExitForm->close();
        break;
    case TCloseRequest::Countdown:
        OpenExitForm(request.seconds, request.cancellable);
        break;
    case TCloseRequest::ExitNow:
        // An immediate exit opens no window.
        ExecCommandLine(QStringLiteral("EXIT"), true);
        break;
    }
}
