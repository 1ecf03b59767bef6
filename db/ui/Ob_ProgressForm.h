#pragma once
// The program-wide progress window of long runs (packing, imports, exports): at most one, with
// one or two counters, the time taken and the time left, "Abbrechen" and "schließen".

#include <QElapsedTimer>
#include <QString>
#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

class TOb_ProgressForm : public QWidget
{
    Q_OBJECT
public:
    TOb_ProgressForm();

    // See ShowProgress; the window keeps what the run said.
    void start(const QString &title, int maximum, const QString &information, const QString &secondName,
               int secondMaximum, const QString &firstName, bool keepOpen);
    // See StepProgress; false when the run is to stop.
    bool step(int position, const QString &statusText, int secondPosition);

    bool abortRequested() const { return abort_; }
    QString counterText() const;
    QString secondCounterText() const;
    QString elapsedText() const;
    QString remainingText() const;
    QString statusText() const;
    bool secondCounterVisible() const;
    QPushButton *abortButton() const { return abortButton_; }
    QPushButton *closeButton() const { return closeButton_; }

private:
    struct Counter
    {
        QString name;
        QProgressBar *bar = nullptr;
        QLabel *line = nullptr;
    };
    void setCounter(Counter &counter, int position, double seconds);
    static QString durationText(double seconds);

    Counter first_, second_;
    QLabel *information_ = nullptr;
    QLabel *elapsed_ = nullptr;
    QLabel *remaining_ = nullptr;
    QLabel *status_ = nullptr;
    QPushButton *abortButton_ = nullptr;
    QPushButton *closeButton_ = nullptr;
    QElapsedTimer started_;
    bool abort_ = false;
    bool keepOpen_ = false;
};

// Opens (or reuses) the window when maximum > 0: caption title, the information line (the text
// of message number when it is not 0), counters named firstName (default "Records") and
// secondName, the second only when secondMaximum > 0. The caller's run may then step.
void ShowProgress(const QString &title, int maximum, const QString &information = QString(),
                  const QString &secondName = QString(), int secondMaximum = 0, int messageNumber = 0,
                  const QString &firstName = QString(), bool keepOpen = false);
// Moves the counters on; false when the user aborted or, unless the window is to stay open,
// both counters are full. A false answer closes the window. Without a window: true.
bool StepProgress(int position, const QString &statusText = QString(), int secondPosition = 0);
void CloseProgress();
// The open window, or nullptr.
TOb_ProgressForm *ProgressForm();
