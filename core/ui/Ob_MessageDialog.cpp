/*
 * Shows a modal, always-on-top message box built from a TMessageRequest: title from the
 * application name and message kind, optional background colour, icon by kind, the text lines in a
 * fixed-pitch font and one button per requested kind. The dialog records which button answered,
 * and an event filter on each button can hold back Enter and Space until the user shows intent.
 * TDialogUserInterface runs the dialog modally, returns the recorded button, and passes password
 * prompts to the password window.
 */
#include "core/ui/Ob_MessageDialog.h"

#include "core/Ob_Colors.h"
#include "core/ui/Ob_PasswordPrompt.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

QString MsgKindCaption(TMsgKind kind)
{
    switch (kind) {
    case TMsgKind::Error: return QStringLiteral("Fehler");
    case TMsgKind::Warning: return QStringLiteral("Warnung");
    case TMsgKind::Info: return QStringLiteral("Information");
    case TMsgKind::Question: return QStringLiteral("Bestätigen");
    }
    // Reached only for a value outside the enum; the caption is then empty.
    return QString();
}

QString MsgButtonCaption(TMsgButton button)
{
    switch (button) {
    case TMsgButton::Ok: return QStringLiteral("OK");
    case TMsgButton::Cancel: return QStringLiteral("Abbrechen");
    case TMsgButton::Yes: return QStringLiteral("&Ja");
    case TMsgButton::No: return QStringLiteral("&Nein");
    case TMsgButton::Abort: return QStringLiteral("Ab&bruch");
    case TMsgButton::Retry: return QStringLiteral("&Wiederholen");
    case TMsgButton::Ignore: return QStringLiteral("&Ignorieren");
    case TMsgButton::All: return QStringLiteral("&Alle");
    // None has no caption, like any value outside the enum.
    case TMsgButton::None: break;
    }
    return QString();
}

namespace {

QStyle::StandardPixmap iconOf(TMsgKind kind)
{
    switch (kind) {
    case TMsgKind::Error: return QStyle::SP_MessageBoxCritical;
    case TMsgKind::Warning: return QStyle::SP_MessageBoxWarning;
    case TMsgKind::Question: return QStyle::SP_MessageBoxQuestion;
    case TMsgKind::Info: break;
    }
    // Info and any value outside the enum get the information icon.
    return QStyle::SP_MessageBoxInformation;
}

} // namespace

TMessageDialog::TMessageDialog(const TMessageRequest &request, QWidget *parent)
    : QDialog(parent)
    , strictDefault_(request.strictDefault)
{
    // "Name - Fehler" when the application has a display name, otherwise the kind's caption alone.
    setWindowTitle(QApplication::applicationDisplayName().isEmpty()
                       ? MsgKindCaption(request.kind)
                       : QApplication::applicationDisplayName() + QStringLiteral(" - ") + MsgKindCaption(request.kind));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setModal(true);
    // Only a colour name that ParseColorName understands changes the background;
    // autoFillBackground is needed for the Window colour to be painted.
    if (const auto rgb = ParseColorName(request.colorName)) {
        QPalette pal = palette();
        pal.setColor(QPalette::Window, QColor(*rgb));
        setPalette(pal);
        setAutoFillBackground(true);
    }

    auto *icon = new QLabel;
    const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize);
    icon->setPixmap(style()->standardIcon(iconOf(request.kind)).pixmap(size, size));
    icon->setAlignment(Qt::AlignTop);

    // The lines arrive padded with blanks; in a fixed-pitch font the padding lines them up exactly.
    auto *text = new QLabel(request.lines.join('\n'));
    text->setTextFormat(Qt::PlainText);
    text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    text->setObjectName(QStringLiteral("MessageText"));

    auto *buttons = new QDialogButtonBox;
    QPushButton *defaultButton = nullptr;
    // A request without buttons still gets one OK button, so the box can be answered.
    const QList<TMsgButton> kinds = request.buttons.isEmpty() ? QList<TMsgButton>{TMsgButton::Ok} : request.buttons;
    for (TMsgButton kind : kinds) {
        // All buttons share one role, so they keep the order of the request.
        QPushButton *button = buttons->addButton(MsgButtonCaption(kind), QDialogButtonBox::ActionRole);
        // Each button is filtered, since the focused button is the one that receives Enter and
        // Space.
        button->installEventFilter(this);
        // A default button that is not among the buttons leaves the box without a default.
        if (kind == request.defaultButton)
            defaultButton = button;
        connect(button, &QPushButton::clicked, this, [this, kind] {
            pressed_ = kind;
            accept();
        });
    }

    auto *row = new QHBoxLayout;
    row->addWidget(icon);
    row->addWidget(text, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);
    // Only once the buttons belong to the dialog does the focus stay (and make the button the default).
    if (defaultButton) {
        defaultButton->setDefault(true);
        defaultButton->setFocus();
    }

    const int lines = int(request.lines.size());
    // Minimum height of (lines + 10) text lines, or (lines + 11) above nine lines: 5 lines at 16
    // px give 240 px, 12 lines give 368 px.
    setMinimumHeight(fontMetrics().height() * (lines + (lines > 9 ? 11 : 10)));
    adjustSize();
    if (const QScreen *screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // Closing with Escape answers like Cancel/No where the box has it.
    pressed_ = kinds.contains(TMsgButton::Cancel) ? TMsgButton::Cancel
               : kinds.contains(TMsgButton::No)   ? TMsgButton::No
                                                  : request.defaultButton;
}

// With a lower-case default letter Enter/Space do not press a button until another key was
// pressed or a button was clicked: a habitual Enter must not confirm a dangerous question.
bool TMessageDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Once a key other than Enter or Space, or a mouse press, has come, strictDefault_ stays false
    // and the filter passes everything through.
    if (strictDefault_) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
                QApplication::beep();
                // The key is swallowed and the beep tells the user it was refused.
                return true;
            }
            strictDefault_ = false;
        } else if (event->type() == QEvent::MouseButtonPress) {
            // The press itself is not blocked, so the click goes on to press the button.
            strictDefault_ = false;
        }
    }
    return QDialog::eventFilter(watched, event);
}

TMsgButton TDialogUserInterface::showMessage(const TMessageRequest &request)
{
    // Beeps before the dialog opens, through the virtual beep.
    if (request.beep)
        beep(request.kind);
    // The box belongs to the owner's top-level window, or to the active window when the owner is
    // not a widget; with neither it opens without a parent.
    QWidget *owner = qobject_cast<QWidget *>(request.owner);
    TMessageDialog dialog(request, owner ? owner->window() : QApplication::activeWindow());
    dialog.exec();
    // exec blocks until a button or Escape ends the dialog; the answer is whatever pressed_ holds
    // then.
    return dialog.pressedButton();
}

void TDialogUserInterface::beep(TMsgKind)
{
    QApplication::beep();
}

bool TDialogUserInterface::askPassword(const TPasswordRequest &request, QString &entry)
{
    // Passes the request straight to the password window, which fills entry and gives the result.
    return ShowPasswordWindow(request, entry);
}
