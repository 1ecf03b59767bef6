/*
 * Parses server entries of the form name@host:port, picks one by name prefix, and finds which
 * hosts accept a TCP connection. ProbeServers parses each entry with ParseServerAddress and
 * silently drops those that fail, starts every connection at once, and runs a local event loop
 * until each probe has connected or failed, or until the timeout fires. Entries that answered are
 * returned in their original order. ChooseServer matches on the raw entry text and never parses
 * it.
 */
#include "db/Ob_DB_ServerSearch.h"

#include <QEventLoop>
#include <QTcpSocket>
#include <QTimer>
#include <memory>
#include <vector>

bool ParseServerAddress(const QString &entry, int defaultPort, TServerAddress &address)
{
    // Without '@' the index is -1, so mid(0) takes the whole entry as host:port and the name stays
    // empty; "main@db1:7000" gives name "main", host "db1", port 7000.
    const int at = entry.indexOf('@');
    address = {};
    address.name = at < 0 ? QString() : entry.left(at).trimmed();
    QString hostPort = entry.mid(at + 1).trimmed();
    address.port = defaultPort;
    // A bracketed host is taken up to ']'; "[::1]:5432" gives host "::1" and port 5432, and a
    // missing ']' rejects the entry.
    if (hostPort.startsWith('[')) {
        const int close = hostPort.indexOf(']');
        if (close < 0)
            return false;
        address.host = hostPort.mid(1, close - 1);
        hostPort = hostPort.mid(close + 1);
        if (hostPort.startsWith(':'))
            address.port = hostPort.mid(1).toInt();
    } else {
        // An unbracketed entry splits at its last colon.
        const int colon = hostPort.lastIndexOf(':');
        address.host = colon < 0 ? hostPort : hostPort.left(colon);
        if (colon >= 0)
            address.port = hostPort.mid(colon + 1).toInt();
    }
    // toInt yields 0 for a non-numeric port, so "db1:abc" fails this range check.
    return !address.host.isEmpty() && address.port > 0 && address.port < 65536;
}

QString ChooseServer(const QStringList &entries, const QString &serverName)
{
    const QString wanted = serverName.toUpper();
    for (const QString &entry : entries)
        if (entry.toUpper().startsWith(wanted))
            return entry;
    return QString();
}

QStringList ProbeServers(const QStringList &entries, int defaultPort, int timeoutMs)
{
    struct Probe
    {
        QString entry;
        TServerAddress address;
        std::unique_ptr<QTcpSocket> socket = std::make_unique<QTcpSocket>();
        bool answered = false;
        bool finished = false;
    };
    std::vector<Probe> probes;
    for (const QString &entry : entries) {
        TServerAddress address;
        if (ParseServerAddress(entry, defaultPort, address))
            probes.push_back({entry, address});
    }
    if (probes.empty())
        return {};

    QEventLoop loop;
    size_t pending = probes.size();
    for (Probe &probe : probes) {
        // The finished flag lets each probe count down pending only once, whichever of connected
        // or errorOccurred arrives.
        auto finish = [&probe, &pending, &loop](bool answered) {
            if (probe.finished)
                return;
            probe.finished = true;
            probe.answered = answered;
            if (--pending == 0)
                loop.quit();
        };
        QObject::connect(probe.socket.get(), &QTcpSocket::connected, &loop, [finish] { finish(true); });
        QObject::connect(probe.socket.get(), &QTcpSocket::errorOccurred, &loop, [finish] { finish(false); });
        probe.socket->connectToHost(probe.address.host, quint16(probe.address.port));
    }
    // The timer ends the wait even while probes are open; those keep answered false and are not
    // returned.
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    // Every probe may already have finished during connectToHost, and then no loop is started.
    if (pending > 0)
        loop.exec();

    QStringList found;
    for (Probe &probe : probes) {
        // abort closes connected sockets and cancels pending attempts before the vector destroys
        // them.
        probe.socket->abort();
        if (probe.answered)
            found << probe.entry;
    }
    return found;
}
