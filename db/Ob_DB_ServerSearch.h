#pragma once
// Finding the database server: entries "name@host:port" of [DATABASEENGINE] ServerList are
// probed in parallel; the rule picks the first answering entry that begins with the server name.

#include <QString>
#include <QStringList>

struct TServerAddress
{
    QString name;
    QString host;
    int port = 0;
};

// "name@host:port", "name@host" (default port) or "name@[v6-address]:port"; false without a host.
bool ParseServerAddress(const QString &entry, int defaultPort, TServerAddress &address);

// The first entry that, compared in upper case, begins with the server name; empty when none does.
QString ChooseServer(const QStringList &entries, const QString &serverName);

// The entries whose host accepts a TCP connection within timeoutMs, in list order.
QStringList ProbeServers(const QStringList &entries, int defaultPort, int timeoutMs);
