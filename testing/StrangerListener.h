#pragma once
// A local socket that another user listens on, for the tests of what a program does beside other
// users: a child process binds the path, becomes the user "nobody" (uid and gid 65534), listens
// and takes connections. It tells whether a connection sent it anything. The tests run as root.

#include <string>

#include <sys/types.h>

class StrangerListener
{
public:
    static constexpr uid_t kStranger = 65534;

    explicit StrangerListener(const std::string& path);
    ~StrangerListener();
    StrangerListener(const StrangerListener&) = delete;
    StrangerListener& operator=(const StrangerListener&) = delete;

    // True once the stranger listens.
    bool Listening() const { return m_listening; }
    // True when a connection has sent the stranger a byte so far.
    bool Heard();

private:
    std::string m_path;
    pid_t m_pid = -1;
    int m_reports = -1;
    bool m_listening = false;
    bool m_heard = false;
};
