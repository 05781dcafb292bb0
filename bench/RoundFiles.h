#pragma once
// The files a round leaves behind after each of its steps, for comparing two builds of the program
// byte for byte: every file under a folder that changed since the last look is written to a list
// with its size and SHA-256, under the step's label. Two builds that write the same files give the
// same list; `diff` of the two lists names the first step whose file differs.

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <utility>

class RoundFiles
{
public:
    // Files under folder, but none under the folders or of the names left out.
    RoundFiles(const std::string& folder, const std::string& list, std::set<std::string> leftOut)
        : m_folder(QString::fromStdString(folder)), m_leftOut(std::move(leftOut)),
          m_list(std::fopen(list.c_str(), "w"))
    {
    }
    ~RoundFiles()
    {
        if (m_list)
            std::fclose(m_list);
    }
    RoundFiles(const RoundFiles&) = delete;
    RoundFiles& operator=(const RoundFiles&) = delete;

    bool Opened() const { return m_list != nullptr; }

    // Lists every file changed, made or gone since the last look, under this label.
    void Look(const std::string& label)
    {
        if (!m_list)
            return;
        std::map<std::string, Seen> now;
        QDirIterator files(m_folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (files.hasNext())
        {
            const QFileInfo file(files.next());
            const std::string name = QDir(m_folder).relativeFilePath(file.filePath()).toStdString();
            if (IsLeftOut(name))
                continue;
            const Seen seen = SeenOf(file, m_seen.find(name));
            if (m_seen.find(name) == m_seen.end() || m_seen[name].digest != seen.digest)
                std::fprintf(m_list, "%s\t%s\t%lld\t%s\n", label.c_str(), name.c_str(), (long long)file.size(),
                             seen.digest.c_str());
            now[name] = seen;
        }
        for (const auto& [name, seen] : m_seen)
            if (now.find(name) == now.end())
                std::fprintf(m_list, "%s\t%s\tgone\n", label.c_str(), name.c_str());
        m_seen = std::move(now);
        std::fflush(m_list);
    }

private:
    struct Seen
    {
        std::string stamp;
        std::string digest;
    };

    bool IsLeftOut(const std::string& name) const
    {
        for (const std::string& left : m_leftOut)
            if (name == left || name.rfind(left + "/", 0) == 0)
                return true;
        return false;
    }

    // The file's digest, read again only where its inode, size or times changed.
    template <class Found> Seen SeenOf(const QFileInfo& file, Found before) const
    {
        Seen seen;
        struct stat status = {};
        if (::stat(QFile::encodeName(file.filePath()).constData(), &status) == 0)
            seen.stamp = std::to_string(status.st_dev) + ":" + std::to_string(status.st_ino) + ":" +
                         std::to_string(status.st_size) + ":" + std::to_string(status.st_mtim.tv_sec) + "." +
                         std::to_string(status.st_mtim.tv_nsec) + ":" + std::to_string(status.st_ctim.tv_sec) + "." +
                         std::to_string(status.st_ctim.tv_nsec);
        if (!seen.stamp.empty() && before != m_seen.end() && before->second.stamp == seen.stamp)
            return before->second;
        QFile bytes(file.filePath());
        QCryptographicHash hash(QCryptographicHash::Sha256);
        if (bytes.open(QIODevice::ReadOnly))
            hash.addData(&bytes);
        seen.digest = hash.result().toHex().toStdString();
        return seen;
    }

    QString m_folder;
    std::set<std::string> m_leftOut;
    std::FILE* m_list;
    std::map<std::string, Seen> m_seen;
};
