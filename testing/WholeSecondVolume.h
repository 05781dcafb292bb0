#pragma once
// A folder on a real file system that keeps whole seconds, as memory sticks and many network
// shares do: FAT (two seconds) where the machine has it, else ext2 with small inodes (one
// second), in a loop image mounted in the test process's own mount namespace. Only where the
// machine lets a test make one (root, loop devices, the file system's tools); elsewhere Folder()
// is empty and WhyNot() says why.

#include "testing/OwnMountNamespace.h"

#include <cstdlib>
#include <string>

#include <QTemporaryDir>

#include <sys/mount.h>
#include <unistd.h>

class WholeSecondVolume
{
public:
    WholeSecondVolume()
    {
        if (::geteuid() != 0)
        {
            m_whyNot = "only root may mount a loop image";
            return;
        }
        if (!m_dir.isValid() || !OwnMountNamespace())
        {
            m_whyNot = "the test process cannot have mounts of its own";
            return;
        }
        const std::string image = m_dir.filePath("svazek.img").toStdString();
        const std::string folder = m_dir.filePath("svazek").toStdString();
        const char* const kinds[][2] = {{"vfat", "mkfs.vfat"}, {"ext2", "mkfs.ext2 -q -F -I 128"}};
        for (const auto& [kind, make] : kinds)
        {
            const std::string made = "rm -f '" + image + "' && truncate -s 8M '" + image + "' && " + make +
                                     " '" + image + "' >/dev/null 2>&1 && mkdir -p '" + folder +
                                     "' && mount -t " + kind + " -o loop '" + image + "' '" + folder +
                                     "' >/dev/null 2>&1";
            if (std::system(made.c_str()) == 0)
            {
                m_folder = folder;
                m_kind = kind;
                return;
            }
        }
        m_whyNot = "the machine lets no loop image of vfat or ext2 be made and mounted here";
    }
    ~WholeSecondVolume()
    {
        if (!m_folder.empty())
            ::umount2(m_folder.c_str(), MNT_DETACH);
    }
    WholeSecondVolume(const WholeSecondVolume&) = delete;
    WholeSecondVolume& operator=(const WholeSecondVolume&) = delete;

    const std::string& Folder() const { return m_folder; }
    const std::string& Kind() const { return m_kind; }
    const std::string& WhyNot() const { return m_whyNot; }

private:
    QTemporaryDir m_dir;
    std::string m_folder;
    std::string m_kind;
    std::string m_whyNot;
};
