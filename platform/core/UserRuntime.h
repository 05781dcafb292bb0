#pragma once
// Where the user's programs put their sockets and locks, out of reach of other local users.
//
// The runtime folder is $XDG_RUNTIME_DIR when it names a folder of the user's alone. Without
// it, a folder of the user's own in the temporary folder ("<TMPDIR>/<program>-<uid>") is made
// with mode 0700. Either is used only while it is a folder (not a link) owned by the user with
// mode 0700, so that a folder another user made or named is never trusted.

#include <string>

namespace UserRuntime
{
// The runtime folder; empty when there is none to trust. The program names the folder made in
// the temporary folder.
std::string Folder(const char* program = "kalvenrod");
// True when path is a folder (not a link) owned by the user with no access for others (0700).
bool IsPrivateFolder(const std::string& path);
// Where a socket of that name lies: a name with a '/' is a path as it stands; a bare name lies
// in the runtime folder (Folder(), empty when there is none to trust).
std::string SocketPath(const std::string& name);
// True when the process at the other end of a connected local socket runs as the user.
bool PeerIsUser(int socketDescriptor);
} // namespace UserRuntime
