#pragma once
#include <QHostAddress>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

// What the greeting service tells the program, read from a file that only the service's own user
// may read, so that the credentials never stand on a command line or in a world-readable file.
//
// One setting a line, "key = value"; blank lines and lines starting with "#" are skipped:
//   listen     address to listen on (default 127.0.0.1)
//   tcp-port   port of the greeting (default 5050; 0 picks a free one)
//   http-port  the web server's port that the greeting announces (required)
//   login      user name of the web server's Basic authentication (required)
//   password   its password (required)
//   allow      the addresses and subnets that may ask, e.g. "192.168.1.0/24, 10.0.0.5" (default:
//              every address; the greeting hands the password to whoever asks)
struct GreetingConfig {
    QHostAddress listen{QHostAddress::LocalHost};
    quint16 tcpPort = 5050;
    QString httpPort;
    QString login;
    QString password;
    QList<QPair<QHostAddress, int>> allow; // empty: every address
};

// The settings of the file text; nullopt with the reason (and its line) in `error`.
std::optional<GreetingConfig> parseGreetingConfig(const QByteArray& text, QString& error);

// Reads the file at `path` after checking that it belongs to the user running this process and
// that no one else may read or write it; nullopt with the reason in `error`.
std::optional<GreetingConfig> readGreetingConfig(const QString& path, QString& error);
