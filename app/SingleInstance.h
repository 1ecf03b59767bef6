#pragma once
// One running program per station: a lock file decides, a local socket carries the text of a
// second start to the first instance, which then comes to the front.

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <memory>

class TSingleInstance : public QObject
{
    Q_OBJECT
public:
    // name: "PREVINST:" + application title + station number.
    explicit TSingleInstance(const QString &name, QObject *parent = nullptr);
    ~TSingleInstance() override;

    bool isFirst() const { return first_; }
    // Sends text to the first instance; false when none answers.
    bool sendToFirst(const QString &text, int timeoutMs = 2000) const;
    void release();

    static QString NameFor(const QString &applicationTitle, int stationNumber);

signals:
    void messageReceived(const QString &text);

private:
    QString name_;
    QString socketName_;
    std::unique_ptr<QLockFile> lock_;
    std::unique_ptr<QLocalServer> server_;
    bool first_ = false;
};
