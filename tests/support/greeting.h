#pragma once
// The program's side of the greeting: the hello line, and the answer read up to its known end.
#include <QHostAddress>
#include <QTcpSocket>

inline QByteArray greetingAnswer(quint16 port, const QByteArray& answerEnd)
{
    QTcpSocket channel;
    channel.connectToHost(QHostAddress::LocalHost, port);
    if (!channel.waitForConnected(5000))
        return {};
    channel.write("conecZvon\r\n");
    QByteArray answer;
    while (!answer.endsWith(answerEnd) && channel.waitForReadyRead(5000))
        answer += channel.readAll();
    return answer;
}
