// Reading what a program on a pseudo-terminal draws, for the console tests.
#pragma once

#include <poll.h>
#include <unistd.h>

#include <string>

namespace test_support {

// Appends to `screen` what the terminal has drawn within 0.2 s (perhaps nothing). False when the
// terminal has closed or failed.
inline bool readTerminal(int terminal, std::string& screen) {
    pollfd drawn = {terminal, POLLIN, 0};
    if (poll(&drawn, 1, 200) < 0) return false;
    if ((drawn.revents & POLLIN) == 0) return (drawn.revents & (POLLHUP | POLLERR)) == 0;
    char buffer[4096];
    const ssize_t count = read(terminal, buffer, sizeof buffer);
    if (count <= 0) return false;
    screen.append(buffer, static_cast<std::size_t>(count));
    return true;
}

}  // namespace test_support
