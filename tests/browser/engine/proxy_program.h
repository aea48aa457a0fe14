// A real proxy server in a process of its own, and the name by which it reaches this machine's servers.
#pragma once

#include "store/internet_settings.h"
#include "tests/support/page_server.h"
#include "tests/support/wait_until.h"

#include <QNetworkProxy>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryFile>
#include <QTimer>

#include <chrono>

// The proxies reach this machine by it, and the engine does not take it for loopback, which it would never proxy.
inline const QString kHost = "0.0.0.0";

inline quint16 FreePort()
{
    QTcpServer server;
    server.setProxy(QNetworkProxy::NoProxy);
    server.listen(QHostAddress::LocalHost);
    return server.serverPort();
}

// A real proxy server, whose log shows where it was asked to connect.
class ProxyProgram {
public:
    enum Kind { Http, HttpWithLogin, Socks };

    explicit ProxyProgram(Kind kind)
    {
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        if (kind == Socks) {
            m_process.start("microsocks", {"-i", "127.0.0.1", "-p", QString::number(m_port)});
        } else {
            m_configuration.open();
            m_configuration.write("Listen 127.0.0.1\nLogLevel Connect\nPort " + QByteArray::number(m_port) +
                                  (kind == HttpWithLogin ? "\nBasicAuth user secret\n" : "\n"));
            m_configuration.flush();
            m_process.start("tinyproxy", {"-d", "-c", m_configuration.fileName()});
        }
        const auto listens = [this] {
            QTcpSocket socket;
            socket.setProxy(QNetworkProxy::NoProxy);
            socket.connectToHost(QHostAddress::LocalHost, m_port);
            return socket.waitForConnected();
        };
        if (!WaitUntil(listens))
            qFatal("%s does not start", qPrintable(m_process.program()));
    }

    ~ProxyProgram()
    {
        m_process.kill();
        m_process.waitForFinished();
    }

    QString Address() const { return "127.0.0.1:" + QString::number(m_port); }

    bool HasCarried(const PageServer& server) { return HasCarriedTo(server.Port()); }
    bool HasCarriedTo(quint16 port)
    {
        m_process.waitForReadyRead(0);
        m_log += m_process.readAll();
        return m_log.contains(kHost + ':' + QString::number(port));
    }

private:
    const quint16 m_port = FreePort();
    QTemporaryFile m_configuration;
    QProcess m_process;
    QString m_log;
};

// Switches the proxy from the first entry to the second and back, every `every`, `times` times once started.
class SwitchingBackAndForth {
public:
    SwitchingBackAndForth(CInternetSettings& internet, const ProxySetting entries[2], int times,
                          std::chrono::milliseconds every)
    {
        m_timer.setInterval(every);
        QObject::connect(&m_timer, &QTimer::timeout, [=, &internet, this] {
            internet.SetProxy(entries[++m_switched % 2]);
            if (m_switched == times)
                m_timer.stop();
        });
        if (times > 0)
            m_timer.start();
    }

    bool IsDone() const { return !m_timer.isActive(); }

private:
    QTimer m_timer;
    int m_switched = 0;
};
