#pragma once

namespace zabblo {

// Timing of the component's connections, in milliseconds.
//
// A healthy peer is never silent for long: an idle connection carries a keep-alive every
// keepAlive ms. The game's UI thread, which does all the sending and reading, can be held up
// for a fraction of a second (a window fade runs 26 steps of one display frame, about 0.45 s,
// without processing events), so a live peer may fall silent for about a second at worst.
// Three seconds of silence is three times that and still reports a frozen or vanished peer
// promptly. A peer whose process ends is noticed at once, when its system closes the
// connection.
struct NetTimeouts {
    int keepAlive = 500;
    int liveness = 3000;
    // Connecting plus the hello and its answer; also how long a host waits for a hello.
    int handshake = 5000;
    // Joining without an address: how long to search the local network for an open session.
    int search = 2000;
};

} // namespace zabblo
