// A listener on 127.0.0.1 for tests of what a shown page may reach: it records every connection made to it
// and the first line each one sends ("GET /x HTTP/1.1"), served by the test's own event loop.
#pragma once

#include <QHostAddress>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>

namespace tsr::testing_net {

class LoopbackListener {
public:
    LoopbackListener()
    {
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                ++connections_;
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    if (s->canReadLine()) requests_ << QString::fromLatin1(s->readLine()).trimmed();
                });
            }
        });
    }
    bool listening() const { return server_.isListening(); }
    quint16 port() const { return server_.serverPort(); }
    /// "127.0.0.1:port", for building addresses in pages.
    QString hostPort() const { return QStringLiteral("127.0.0.1:%1").arg(port()); }
    int connections() const { return connections_; }
    const QStringList& requests() const { return requests_; }

private:
    QTcpServer server_;
    int connections_ = 0;
    QStringList requests_;
};

} // namespace tsr::testing_net
