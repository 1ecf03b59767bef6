#pragma once
// The one service through which message boxes and questions reach the user.
// The window layer installs a dialog implementation; batch mode and tests answer without a window.

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QObject;

enum class TMsgKind { Error, Warning, Info, Question };
enum class TMsgButton { None, Ok, Cancel, Yes, No, Abort, Retry, Ignore, All };

struct TMessageRequest
{
    TMsgKind kind = TMsgKind::Info;
    int number = 0;             // message number, 0 when none
    QStringList lines;          // formatted lines, padded with blanks to the longest one
    Qt::Alignment alignment = Qt::AlignHCenter; // how the padding aligned them
    QString colorName;          // "Color=" markup; empty means the default
    QList<TMsgButton> buttons;  // buttons in display order
    TMsgButton defaultButton = TMsgButton::Ok;
    bool strictDefault = false; // lower-case default letter: Enter/Space refused until another key
    bool beep = false;
    QObject *owner = nullptr;   // owner control (help context)

    QString text() const { return lines.join('\n'); }
};

// A modal window other than a box: the password prompt, a pick list, the date picker, ...
struct TDialogRequest
{
    QString caption;
    QObject *owner = nullptr;
};

// One entry of the password prompt. caption "DEFAULT": the owner window's caption (without an
// owner: the main window's); ';' in the message breaks the line.
struct TPasswordRequest
{
    QString caption = QStringLiteral("DEFAULT");
    QString message;
    QObject *owner = nullptr;
    int helpContext = 0;
};

class IUserInterface
{
public:
    virtual ~IUserInterface() = default;
    // Shows the box modally and returns the pressed button. Called on the user-interface thread.
    virtual TMsgButton showMessage(const TMessageRequest &request) = 0;
    virtual void beep(TMsgKind kind) = 0;
    // A modal window is about to open: show runs it and tells whether it was accepted. A service
    // without a person answers Cancel without showing anything, so nothing ever waits.
    virtual bool runDialog(const TDialogRequest &request, const std::function<bool()> &show)
    {
        Q_UNUSED(request);
        return show();
    }
    // Asks for one password entry; false when cancelled. A service without a window answers
    // Cancel like any other modal window.
    virtual bool askPassword(const TPasswordRequest &request, QString &entry)
    {
        Q_UNUSED(entry);
        const QString caption = request.caption == QLatin1String("DEFAULT") ? QStringLiteral("Passworteingabe")
                                                                             : request.caption;
        return runDialog({caption, request.owner}, [] { return false; });
    }
};

// Batch mode: answers every box with its default button and writes "[<kind> <number>] <text>"
// to stderr; every other modal window is answered with Cancel and written as
// "[DIALOG 0] <caption>".
class TConsoleUserInterface : public IUserInterface
{
public:
    TMsgButton showMessage(const TMessageRequest &request) override;
    void beep(TMsgKind) override {}
    bool runDialog(const TDialogRequest &request, const std::function<bool()> &show) override;
};

// The installed service (default: the console service). The caller keeps ownership.
IUserInterface *UserInterface();
void SetUserInterface(IUserInterface *ui);

// Runs a request on the user-interface thread: directly when called there; from another
// thread a box is queued to it (the caller does not wait), a question waits for the answer.
TMsgButton RunMessage(const TMessageRequest &request);
void RunBeep(TMsgKind kind);

QString MsgKindName(TMsgKind kind);     // "ERROR", "WARNING", "INFO", "QUESTION"
QString MsgButtonName(TMsgButton button);
