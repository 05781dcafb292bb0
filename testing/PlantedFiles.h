#pragma once
// What may already lie at a name that a program could take for a scratch file beside a user's
// file: the user's own file or folder, or a file or a link (leading to a file elsewhere) that
// another user put into a folder that others may write. At() describes what lies at a name, so
// that a test can tell that a save left it exactly as it was.

#include "testing/AnotherUser.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace PlantedFiles
{
enum class Kind
{
    File,
    Folder,
    Link
};

struct Case
{
    const char* what;
    Kind kind;
    bool byAnotherUser;
};

inline constexpr Case kCases[] = {
    {"the user's own file", Kind::File, false},
    {"the user's own folder", Kind::Folder, false},
    {"another user's file", Kind::File, true},
    {"another user's link to a file elsewhere", Kind::Link, true},
};

inline std::string Bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Puts the case's thing at path; a link leads to elsewhere. The folder of path is opened to
// every user first, as a shared folder is.
inline bool Plant(const Case& c, const std::string& path, const std::string& elsewhere)
{
    const std::string folder = std::filesystem::path(path).parent_path().string();
    if (::chmod(folder.c_str(), 0777) != 0)
        return false;
    const auto plant = [&]
    {
        switch (c.kind)
        {
        case Kind::File:
            return bool(std::ofstream(path, std::ios::binary) << "a file of its own");
        case Kind::Folder:
            return ::mkdir(path.c_str(), 0755) == 0 &&
                   bool(std::ofstream(path + "/inside", std::ios::binary) << "inside");
        case Kind::Link:
            return ::symlink(elsewhere.c_str(), path.c_str()) == 0;
        }
        return false;
    };
    return c.byAnotherUser ? AnotherUser::Run(plant) : plant();
}

// What lies at path: its kind, owner, mode and content (a link's target and that file's content
// and change time, a folder's file).
inline std::string At(const std::string& path)
{
    struct stat st{};
    if (::lstat(path.c_str(), &st) != 0)
        return "nothing";
    std::string text = std::to_string(st.st_uid) + " " + std::to_string(st.st_mode) + " " +
                       std::to_string(st.st_ino) + " ";
    if (S_ISLNK(st.st_mode))
    {
        const std::string target = std::filesystem::read_symlink(path).string();
        struct stat led{};
        ::stat(target.c_str(), &led);
        return text + "link to " + target + ": " + Bytes(target) + " changed " + std::to_string(led.st_ctim.tv_sec) +
               "." + std::to_string(led.st_ctim.tv_nsec);
    }
    if (S_ISDIR(st.st_mode))
        return text + "folder: " + Bytes(path + "/inside");
    return text + "file: " + Bytes(path);
}
} // namespace PlantedFiles
