#include "network/SFTPDial.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

using namespace nimbrel;
using namespace std::chrono_literals;

// The socket handed to libssh is connected, blocking and sends at once, as
// libssh's own would be: with Nagle's wait on, the pipelined reads of a
// transfer stall on delayed acknowledgements.
TEST(SFTPDial, HandsOverABlockingSocketThatSendsAtOnce)
{
    UniqueFd listener(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_in at {};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener.get(), reinterpret_cast<sockaddr*>(&at), sizeof at), 0);
    ASSERT_EQ(::listen(listener.get(), 1), 0);
    socklen_t length = sizeof at;
    ASSERT_EQ(::getsockname(listener.get(), reinterpret_cast<sockaddr*>(&at), &length), 0);

    SocketCell cut;
    const UniqueFd socket = dialSFTPServer(QStringLiteral("127.0.0.1"), ntohs(at.sin_port), cut, 10s);
    ASSERT_TRUE(socket.valid());
    int noDelay = 0;
    socklen_t size = sizeof noDelay;
    ASSERT_EQ(::getsockopt(socket.get(), IPPROTO_TCP, TCP_NODELAY, &noDelay, &size), 0);
    EXPECT_EQ(noDelay, 1);
    EXPECT_EQ(::fcntl(socket.get(), F_GETFL) & O_NONBLOCK, 0);
    cut.forget();
}
