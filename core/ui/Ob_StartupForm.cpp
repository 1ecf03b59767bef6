/*
 * Shows the start-up window and lets the start code drive it through ExecCommand: STATUS sets the
 * status line and waits, and CLOSEFORM closes the window. The window deletes itself when closed
 * and the global QPointer then turns null, so StartupForm returns nullptr and ShowStartupForm
 * would build a new window.
 */
#include "core/ui/Ob_StartupForm.h"

#include "core/Ob_FileLogger.h"
#include "core/ui/Ob_Logo.h"

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace {
QPointer<TOb_StartupForm> gStartupForm;
} // namespace

TOb_StartupForm::TOb_StartupForm(const QString &messageText, const QString &versionText, int viewDelayMs)
    : TBaseForm(nullptr, QStringLiteral("Ob_StartupForm"))
    , viewDelayMs_(viewDelayMs)
{
    setAttribute(Qt::WA_DeleteOnClose);
    FormSavePosition = false;
    GetFormCaptions = false;
    setWindowTitle(QStringLiteral("OrvoWin Start"));
    setWindowFlags(Qt::SplashScreen | Qt::WindowStaysOnTopHint);

    auto *picture = new QLabel;
    picture->setPixmap(OrvoLogoPixmap(96));
    picture->setAlignment(Qt::AlignCenter);
    auto *name = new QLabel(QStringLiteral("OrvoWin"));
    QFont big = name->font();
    big.setPointSize(big.pointSize() * 2);
    big.setBold(true);
    name->setFont(big);
    name->setAlignment(Qt::AlignCenter);
    auto *message = new QLabel(messageText);
    message->setAlignment(Qt::AlignCenter);
    message->setWordWrap(true);
    auto *version = new QLabel(versionText);
    version->setAlignment(Qt::AlignCenter);
    status_ = new QLabel(QStringLiteral("initializing..."));
    status_->setFrameShape(QFrame::StyledPanel);
    status_->setObjectName(QStringLiteral("StatusLine"));

    auto *central = new QWidget;
    central->setObjectName(QStringLiteral("StartupPanel"));
    central->setStyleSheet(QStringLiteral("#StartupPanel { background: #f4efe2; border: 2px solid #6b8e23; }"));
    auto *layout = new QVBoxLayout(central);
    layout->addWidget(picture);
    layout->addWidget(name);
    layout->addWidget(message);
    layout->addWidget(version);
    layout->addStretch(1);
    layout->addWidget(status_);
    setCentralWidget(central);
    resize(440, 300);
    RegisterNames(QStringLiteral("STARTUP"));
}

QString TOb_StartupForm::statusText() const
{
    return status_->text();
}

bool TOb_StartupForm::ExecCommand(const QString &command, const QString &params, QString &)
{
    if (command == QLatin1String("STATUS")) {
        status_->setText(params);
        WriteObjectLog(0, this, params, LOG_CREATE);
        // The repaint and the processing of pending events, without user input, let the new line
        // appear while the start keeps the thread busy; keyboard and mouse input waits.
        status_->repaint();
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (viewDelayMs_ > 0) {
            // A local event loop holds the caller for viewDelayMs_ milliseconds, again without
            // handling user input; 500, for example, keeps each status line on screen for half a
            // second.
            QEventLoop wait;
            QTimer::singleShot(viewDelayMs_, &wait, &QEventLoop::quit);
            wait.exec(QEventLoop::ExcludeUserInputEvents);
        }
        return true;
    }
    if (command == QLatin1String("CLOSEFORM")) {
        close();
        return true;
    }
    // Other commands are not handled here, and the result argument is never used.
    return false;
}

TOb_StartupForm *StartupForm()
{
    return gStartupForm.data();
}

TOb_StartupForm *ShowStartupForm(const QString &messageText, const QString &versionText, int viewDelayMs)
{
    // A second call while the window exists ignores its arguments and returns the window already
    // shown.
    if (!gStartupForm) {
        gStartupForm = new TOb_StartupForm(messageText, versionText, viewDelayMs);
        gStartupForm->show();
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    return gStartupForm.data();
}
