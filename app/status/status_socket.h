// The UDP socket on which the control system's datagrams arrive. It is set up once, at the status
// dialog's start; a step that fails leaves the monitor unconnected, and the text of that failure is
// what the dialog shows. Datagrams are read only when the dialog's timer ticks, never on the
// socket's notification, so that a flood of datagrams cannot take more of the monitor than one
// datagram a tick.
#pragma once

#include <string>

#include "datagram/datagram_lines.h"
#include "status/multicast_group.h"
#include "status/sender_filter.h"
#include "win/winsock.h"

namespace quorvel {

class StatusSocket {
  public:
    // The notification the socket posts to the dialog, which the dialog leaves unhandled.
    static constexpr win::UINT kNotification = 1024;  // WM_USER
    static constexpr win::LONG kNotifiedEvents = 15;  // read, write, out-of-band and accept
    static constexpr win::WORD kWinsockVersion = 0x0101;
    // Datagrams from senders the filter refuses that one receive passes over before it gives up
    // for this tick; without the bound a foreign flood could hold the tick for ever.
    static constexpr int kForeignDatagramsPerReceive = 256;

    using Buffer = char[kDatagramMaxBytes + 1];

    explicit StatusSocket(SenderFilter senders, MulticastGroup group = {});
    // Closes the socket, if one was made.
    ~StatusSocket();

    StatusSocket(const StatusSocket&) = delete;
    StatusSocket& operator=(const StatusSocket&) = delete;

    // Starts the sockets, makes the UDP socket and binds it to the port's low 16 bits on every
    // local address, then asks for notifications to window, which makes it non-blocking. Returns
    // empty on success, or the message of the step that failed; the later steps are skipped. A
    // socket that could not be bound is shut down, and closed only with the object. With a
    // multicast group the port is shared with the other monitors of this machine, and the bound
    // socket joins the group; a group that cannot be joined leaves the socket as it is, told by
    // GroupNotice.
    std::string SetUp(int port, win::HWND window);

    // Receives one datagram into buffer, terminated after its bytes, and returns its length; -1
    // when none came: none waiting, one longer than the buffer (which is dropped), a socket that
    // was never set up, or only datagrams from senders the filter refuses, which are dropped.
    int Receive(Buffer& buffer);

    // The allow-list of the profile's [Quorvel] section, key Senders; empty when there is none.
    static std::string SendersFromProfile();
    // What to tell the user of the allow-list's entries that are no address; empty when all are.
    std::string RejectedSendersNotice() const;
    // The profile's [Quorvel] section, key Group; empty when there is none.
    static std::string GroupFromProfile();
    // What to tell the user of a group that is no multicast address or could not be joined;
    // empty when there is none or it was joined.
    const std::string& GroupNotice() const { return groupNotice; }

  private:
    // One recvfrom; the sender's address is asked for only when the filter needs it.
    int ReceiveOne(Buffer& buffer, bool& accepted);
    // Before the bind: lets the other monitors of this machine bind the group's port too.
    void ShareThePort();
    void JoinTheGroup();


    SenderFilter filter;
    MulticastGroup group;
    std::string groupNotice;
    bool started = false;
    win::SOCKET statusSocket = win::INVALID_SOCKET;
};

}  // namespace quorvel
