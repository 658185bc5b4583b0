// The other player of the two-process tests. Reports what happens, one line each, on stdout:
//   OPEN <session port> <own id>     ADD <name>     DELETE <name>     LOST
//   MSG <name> <text>                ERROR <text>
// Usage:
//   network_peer join <host port> <name> [--echo] [--chatter <n>] [--leave]
//   network_peer host <tcp port> <discovery port> <name> [--echo]
// --echo sends every message back as "echo:<text>"; --chatter sends n messages "chat-<i>"
// after joining; --leave then leaves the game. The program ends when its game closes.

#include "platform/network/dxplay.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>

using namespace zabblo;

namespace {

void Report(const QString& line) {
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const bool hosting = args.value(0) == "host";
    if (args.size() < (hosting ? 4 : 3) || (!hosting && args.value(0) != "join")) {
        Report("ERROR usage: join <port> <name> [--echo] [--chatter n] [--leave] | "
               "host <tcp port> <discovery port> <name> [--echo]");
        return 2;
    }
    const bool echo = args.contains("--echo");
    const bool leave = args.contains("--leave");
    const int chatterAt = args.indexOf("--chatter");
    const int chatter = chatterAt >= 0 ? args.value(chatterAt + 1).toInt() : 0;

    TDXPlay play;
    play.OnAddPlayer = [](const NetPlayer& p) { Report("ADD " + p.name); };
    play.OnDeletePlayer = [](const NetPlayer& p) { Report("DELETE " + p.name); };
    play.OnSessionLost = [] { Report("LOST"); };
    play.OnMessage = [&](const NetPlayer& from, const void* data, int size) {
        const QByteArray text(static_cast<const char*>(data), size);
        Report("MSG " + from.name + " " + QString::fromUtf8(text));
        if (echo) {
            const QByteArray reply = "echo:" + text;
            play.SendMessage(0, reply.constData(), static_cast<int>(reply.size()));
        }
    };

    try {
        if (hosting) {
            play.Port = static_cast<quint16>(args.value(2).toUInt());
            play.Open(NetOpenRequest::Create("Peer game", args.value(3),
                                             static_cast<quint16>(args.value(1).toUInt())));
        } else {
            play.Open(NetOpenRequest::Join(
                "127.0.0.1", static_cast<quint16>(args.value(1).toUInt()), args.value(2)));
        }
    } catch (const NetworkError& error) {
        Report(QStringLiteral("ERROR ") + QString::fromUtf8(error.what()));
        return 1;
    }
    Report(QStringLiteral("OPEN %1 %2").arg(play.SessionPort()).arg(play.LocalPlayer().id));

    for (int i = 0; i < chatter; ++i) {
        const QByteArray text = "chat-" + QByteArray::number(i);
        play.SendMessage(0, text.constData(), static_cast<int>(text.size()));
    }
    if (leave) {
        play.Close();
    }

    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &app, [&] {
        if (!play.Opened()) {
            app.quit();
        }
    });
    watch.start(20);
    return app.exec();
}
