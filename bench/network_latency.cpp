// Host-to-client position messages over loopback: how long each takes from the
// host's send to the client's message handler, and how many bytes a play frame
// puts on the wire in each direction.
#include "net/net_message.h"
#include "net/number_text.h"
#include "platform/network/dxplay.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace zabblo;

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    TDXPlay host;
    TDXPlay client;
    host.Port = 0;
    client.Port = 0;
    host.Open(NetOpenRequest::Create("Latency", "Alice", 0));
    client.Open(NetOpenRequest::Join("127.0.0.1", host.SessionPort(), "Bob"));
    QElapsedTimer wait;
    wait.start();
    while (host.PlayerCount() < 2 && wait.elapsed() < 5000) {
        QCoreApplication::processEvents();
    }

    QElapsedTimer clock;
    clock.start();
    qint64 sentAt = 0;
    bool received = false;
    client.OnMessage = [&](const NetPlayer&, const void*, int) { received = true; };
    std::vector<double> microseconds;
    std::string text;
    for (int frame = 0; frame < 2000; ++frame) {
        // A typical text of a rally: the left paddle's Y, the ball's X and Y.
        text = net::FormatFloat(115.0 + frame % 100, '.') + ";" +
               net::FormatFloat(345.0 + (frame % 300) * 1.5, '.') + ";" +
               net::FormatFloat(169.0 + (frame % 160), '.');
        const std::string block = net::EncodeNetMessage(net::nmPosition, text);
        received = false;
        sentAt = clock.nsecsElapsed();
        host.SendMessage(0, block.data(), static_cast<int>(block.size()));
        while (!received) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        }
        microseconds.push_back((clock.nsecsElapsed() - sentAt) / 1000.0);
    }
    std::sort(microseconds.begin(), microseconds.end());
    std::printf("host -> client position message, %zu messages: median %.1f us, p99 %.1f us\n",
                microseconds.size(), microseconds[microseconds.size() / 2],
                microseconds[microseconds.size() * 99 / 100]);
    // On the wire each block travels in a data frame: a 2-byte length, the kind,
    // the sender and the recipient (11 bytes), then the block.
    constexpr std::size_t kFraming = 11;
    std::printf("bytes per play frame: host -> client %zu (text \"%s\"), client -> host %zu "
                "when its paddle moved, else 0\n",
                net::EncodeNetMessage(net::nmPosition, text).size() + kFraming, text.c_str(),
                net::EncodeNetMessage(net::nmPosition, net::FormatFloat(137.8, '.')).size() +
                    kFraming);
    return 0;
}
