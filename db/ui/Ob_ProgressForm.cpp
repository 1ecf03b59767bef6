/*
 * Shows one top-level progress window with one or two counters, elapsed and remaining time, a
 * status line, and abort and close buttons, driven through ShowProgress, StepProgress and
 * CloseProgress. ShowProgress reuses a visible window or creates one, and resets it with start.
 * Each StepProgress call first pumps the event loop, then lets step update the window and decide
 * whether the caller should go on. The window deletes itself on close, and gForm then reads null,
 * so ProgressForm hands out only a visible, live window.
 */
#include "db/ui/Ob_ProgressForm.h"

#include "core/Ob_MessageTexts.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

namespace {

// Guarded pointer: it becomes null once the form, deleted on close, is destroyed.
QPointer<TOb_ProgressForm> gForm;

QLabel *valueLabel(QGridLayout *grid, int row, const QString &caption)
{
    auto *value = new QLabel;
    grid->addWidget(new QLabel(caption), row, 0);
    grid->addWidget(value, row, 1);
    return value;
}

} // namespace

TOb_ProgressForm::TOb_ProgressForm()
{
    setObjectName(QStringLiteral("Ob_ProgressForm"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint);
    setMinimumWidth(420);

    information_ = new QLabel;
    information_->setWordWrap(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(information_);
    for (Counter *counter : {&first_, &second_}) {
        counter->bar = new QProgressBar;
        counter->line = new QLabel;
        layout->addWidget(counter->bar);
        layout->addWidget(counter->line);
    }
    auto *times = new QGridLayout;
    elapsed_ = valueLabel(times, 0, QStringLiteral("Benötigte Zeit:"));
    remaining_ = valueLabel(times, 1, QStringLiteral("Restdauer:"));
    times->setColumnStretch(1, 1);
    layout->addLayout(times);
    status_ = new QLabel;
    status_->setFrameShape(QFrame::StyledPanel);
    status_->setFrameShadow(QFrame::Sunken);
    layout->addWidget(status_);

    abortButton_ = new QPushButton(QStringLiteral("Abbrechen"));
    closeButton_ = new QPushButton(QStringLiteral("schließen"));
    // The abort button only sets a flag; step reports it to the caller at the next StepProgress.
    connect(abortButton_, &QPushButton::clicked, this, [this] { abort_ = true; });
    connect(closeButton_, &QPushButton::clicked, this, &QWidget::close);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(abortButton_);
    buttons->addWidget(closeButton_);
    layout->addLayout(buttons);
}

void TOb_ProgressForm::start(const QString &title, int maximum, const QString &information, const QString &secondName,
                             int secondMaximum, const QString &firstName, bool keepOpen)
{
    setWindowTitle(title);
    information_->setText(information);
    information_->setVisible(!information.isEmpty());
    abort_ = false;
    keepOpen_ = keepOpen;
    closeButton_->setEnabled(false);
    abortButton_->setEnabled(true);
    remaining_->clear();
    status_->clear();
    started_.start();
    first_.name = firstName.isEmpty() ? QStringLiteral("Records") : firstName;
    first_.bar->setRange(0, maximum);
    second_.name = secondName;
    // A negative second maximum is clamped to 0, which also hides the second counter below.
    second_.bar->setRange(0, qMax(0, secondMaximum));
    setCounter(first_, 0, 0);
    setCounter(second_, 0, 0);
    // The window takes the room of the second counter only when there is one.
    second_.bar->setVisible(secondMaximum > 0);
    second_.line->setVisible(secondMaximum > 0);
    elapsed_->setText(durationText(0));
    adjustSize();
}

void TOb_ProgressForm::setCounter(Counter &counter, int position, double seconds)
{
    // The bar is clamped to its range but the line shows the raw position. A maximum of 100 or no
    // elapsed time drops the rate; otherwise 50 of 200 after 10 s reads "Records: 50 (200)
    // 5.00/sec".
    counter.bar->setValue(qBound(0, position, counter.bar->maximum()));
    const int maximum = counter.bar->maximum();
    if (maximum == 100 || seconds <= 0) {
        counter.line->setText(QStringLiteral("%1: %2 (%3)").arg(counter.name).arg(position).arg(maximum));
        return;
    }
    counter.line->setText(QStringLiteral("%1: %2 (%3) ").arg(counter.name).arg(position).arg(maximum)
                          + QString::asprintf("%0.2f/sec", position / seconds));
}

bool TOb_ProgressForm::step(int position, const QString &statusText, int secondPosition)
{
    const double seconds = started_.elapsed() / 1000.0;
    setCounter(first_, position, seconds);
    elapsed_->setText(durationText(seconds));
    const int maximum = first_.bar->maximum();
    const double rate = seconds > 0 ? position / seconds : 0;
    // Remaining time appears only once the position reaches a twentieth of the maximum, and 20LL
    // keeps the product from overflowing int. For 60 of 1000 after 12 s, the rate is 5/s and the
    // rest is 940/5 = 188 s, shown as 00:03:08.
    if (rate > 0 && position * 20LL >= maximum)
        remaining_->setText(durationText((maximum - position) / rate));
    abortButton_->setEnabled(true);
    status_->setText(statusText);
    if (second_.bar->isVisibleTo(this))
        setCounter(second_, secondPosition, seconds);

    // isVisibleTo reflects the setVisible call in start even before the window is shown. Once both
    // counters are full and keepOpen is not set, the caller is told to stop and StepProgress
    // closes the window.
    const bool full = first_.bar->value() >= maximum
                      && (!second_.bar->isVisibleTo(this) || second_.bar->value() >= second_.bar->maximum());
    if (full) {
        closeButton_->setEnabled(!keepOpen_);
        abortButton_->setEnabled(keepOpen_);
        if (!keepOpen_)
            return false;
    }
    return !abort_;
}

QString TOb_ProgressForm::durationText(double seconds)
{
    // Rounds to whole seconds and never wraps the hours, so 3725.4 s gives 01:02:05.
    const int total = int(seconds + 0.5);
    return QString::asprintf("%02d:%02d:%02d", total / 3600, total / 60 % 60, total % 60);
}

QString TOb_ProgressForm::counterText() const { return first_.line->text(); }
QString TOb_ProgressForm::secondCounterText() const { return second_.line->text(); }
QString TOb_ProgressForm::elapsedText() const { return elapsed_->text(); }
QString TOb_ProgressForm::remainingText() const { return remaining_->text(); }
QString TOb_ProgressForm::statusText() const { return status_->text(); }
bool TOb_ProgressForm::secondCounterVisible() const { return second_.bar->isVisibleTo(this); }

TOb_ProgressForm *ProgressForm()
{
    return gForm && gForm->isVisible() ? gForm.data() : nullptr;
}

void ShowProgress(const QString &title, int maximum, const QString &information, const QString &secondName,
                  int secondMaximum, int messageNumber, const QString &firstName, bool keepOpen)
{
    // A zero or negative maximum shows nothing, and StepProgress then returns true because there
    // is no window.
    if (maximum <= 0)
        return;
    if (!ProgressForm())
        gForm = new TOb_ProgressForm; // frees itself when closed
    gForm->start(title, maximum, messageNumber != 0 ? MessageText(messageNumber) : information, secondName, secondMaximum,
                 firstName, keepOpen);
    gForm->show();
    gForm->raise();
    // Lets the window paint before the caller begins its work.
    QCoreApplication::processEvents();
    QThread::msleep(10);
}

bool StepProgress(int position, const QString &statusText, int secondPosition)
{
    TOb_ProgressForm *form = ProgressForm();
    if (!form)
        return true;
    // The event loop may deliver a close click here, so the form is fetched again afterwards and
    // is not touched if it has gone.
    QCoreApplication::processEvents();
    if (form != ProgressForm()) // closed by the user meanwhile
        return false;
    const bool goOn = form->step(position, statusText, secondPosition);
    if (!goOn)
        form->close();
    return goOn;
}

void CloseProgress()
{
    if (TOb_ProgressForm *form = ProgressForm())
        form->close();
}
