#pragma once
// A project folder shared with another local user, generated for the property tests of saves:
// who owns the folder, each link and the file a link leads to (the saver, another user, root),
// the folder's mode, links at the name the user chose, at the names the program makes and in a
// middle folder of the path, and another user's process that swaps names while the program
// saves. What a test expects is what lies on disk: every file that is none of the save's stays
// as it was (bytes, mode, owner, identity) and is never removed, and where nothing stands in
// the way the save lies at the name the user chose.
//
// The layout under a base folder:
//   moje/     the saver's private folder (0700): the saver's private workbook and text, and a
//             private project of the same name as the shared one
//   cizí/     another user's folder (0755): that user's workbook
//   kořen/    root's folder (0700): root's private text
//   sdílená/  the shared folder (owner and mode generated), with "akce" in it: a folder, or a
//             link to "skutečná" beside it or to moje/; the project lies in what "akce" is.

#include "testing/AnotherUser.h"
#include "testing/BoundedChild.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace SharedFolderScene
{
enum class Who
{
    Saver,
    Another,
    Root
};

inline uid_t UidOf(Who who)
{
    return who == Who::Saver ? ::geteuid() : who == Who::Another ? AnotherUser::kUser : 0;
}

inline gid_t GidOf(Who who)
{
    return who == Who::Saver ? ::getegid() : who == Who::Another ? AnotherUser::kGroup : 0;
}

inline const char* NameOf(Who who)
{
    return who == Who::Saver ? "the saver" : who == Who::Another ? "another user" : "root";
}

// The files that links may lead to, each of someone else's or the saver's private ones.
enum class Target
{
    SaversWorkbook,
    SaversText,
    AnothersWorkbook,
    RootsText
};
inline constexpr Target kTargets[] = {Target::SaversWorkbook, Target::SaversText, Target::AnothersWorkbook,
                                      Target::RootsText};

struct Link
{
    Who owner;
    Target target;
};

// Something at a name: nothing, or a link of an owner to a file.
struct Plant
{
    bool link = false;
    Link what{};
};

struct Scene
{
    Who folderOwner = Who::Saver;
    mode_t folderMode = 0755;
    // "akce" a link of this owner, to moje/ (intoPrivate) or to "skutečná".
    bool middleLink = false;
    Who middleOwner = Who::Saver;
    bool intoPrivate = false;
    // The name the user chose: the saver's project file, or a chain of links (each of its owner,
    // the last leading to target).
    std::vector<Who> chain;
    Target chainTarget = Target::SaversWorkbook;
    // At the names the program makes (the caller's list, in order) and at the other name the user
    // chooses (Save As).
    std::vector<Plant> made;
    Plant otherName;
    // Another user swaps the chosen name (or "akce") with a link of that user's while the program saves.
    bool race = false;
    bool raceMiddle = false;
    // Answers to the questions the program asks (Yes or No), in order.
    std::vector<bool> answers;
    int command = 0;
};

// A generator of scenes with a fixed seed: a run is repeatable, a failing case is its description.
class Generator
{
public:
    explicit Generator(std::uint32_t seed) : m_random(seed) {}

    Scene Next(std::size_t madeNames, int commands)
    {
        Scene s;
        s.folderOwner = AnyWho();
        s.folderMode = Pick<mode_t>({0755, 0777, 01777});
        s.middleLink = Chance(3);
        s.middleOwner = AnyWho();
        s.intoPrivate = Chance(2);
        // A link into the saver's private folder leads to the saver's private project there.
        const int links = s.middleLink && s.intoPrivate ? 0 : Pick({0, 0, 1, 2});
        for (int i = 0; i < links; ++i)
            s.chain.push_back(AnyWho());
        s.chainTarget = AnyTarget();
        for (std::size_t i = 0; i < madeNames; ++i)
            s.made.push_back(AnyPlant());
        s.otherName = AnyPlant();
        s.race = Chance(3);
        // A quarter of the scenes leave the names the program makes free and race no one, so
        // that a save that can be done is seen done.
        if (Chance(4))
        {
            s.made.assign(madeNames, Plant{});
            s.otherName = Plant{};
            s.race = false;
        }
        s.raceMiddle = s.middleLink && Chance(2);
        for (int i = 0; i < 4; ++i)
            s.answers.push_back(Chance(2));
        s.command = int(m_random() % std::uint32_t(commands));
        return s;
    }

private:
    bool Chance(int oneIn) { return m_random() % std::uint32_t(oneIn) == 0; }
    template <class T> T Pick(std::initializer_list<T> values)
    {
        return *(values.begin() + m_random() % values.size());
    }
    Who AnyWho() { return Pick({Who::Saver, Who::Another, Who::Root}); }
    Target AnyTarget() { return kTargets[m_random() % std::size(kTargets)]; }
    Plant AnyPlant()
    {
        Plant p;
        p.link = Chance(2);
        p.what = {AnyWho(), AnyTarget()};
        return p;
    }

    std::mt19937 m_random;
};

inline std::string TargetName(Target t)
{
    switch (t)
    {
    case Target::SaversWorkbook:
        return "moje/soukromý.kzn";
    case Target::SaversText:
        return "moje/poznámky.txt";
    case Target::AnothersWorkbook:
        return "cizí/jeho.kzn";
    case Target::RootsText:
        return "kořen/kořen.txt";
    }
    return {};
}

// The scene in words; otherName is the other name the user chooses ("" when none is chosen).
inline std::string Describe(const Scene& s, const std::vector<std::string>& madeNames, const std::string& otherName,
                            const std::vector<std::string>& commands)
{
    std::ostringstream text;
    text << "folder sdílená of " << NameOf(s.folderOwner) << ", mode 0" << std::oct << s.folderMode << std::dec;
    if (s.middleLink)
        text << "; akce a link of " << NameOf(s.middleOwner) << " to " << (s.intoPrivate ? "moje/" : "skutečná");
    text << "; the chosen name ";
    if (s.chain.empty())
        text << "the saver's project";
    for (std::size_t i = 0; i < s.chain.size(); ++i)
        text << (i ? " → " : "") << "a link of " << NameOf(s.chain[i]);
    if (!s.chain.empty())
        text << " → " << TargetName(s.chainTarget);
    for (std::size_t i = 0; i < s.made.size() && i < madeNames.size(); ++i)
        if (s.made[i].link)
            text << "; at " << madeNames[i] << " a link of " << NameOf(s.made[i].what.owner) << " to "
                 << TargetName(s.made[i].what.target);
    if (s.otherName.link && !otherName.empty())
        text << "; at " << otherName << " a link of " << NameOf(s.otherName.what.owner) << " to "
             << TargetName(s.otherName.what.target);
    if (s.race)
        text << "; another user swaps " << (s.raceMiddle ? "akce" : "the chosen name") << " during the save";
    text << "; answers";
    for (bool yes : s.answers)
        text << (yes ? " Ano" : " Ne");
    text << "; command " << commands.at(std::size_t(s.command));
    return text.str();
}

// What lies at a path, the name itself looked at: kind, owner, group, mode, identity, size,
// modification time and bytes. "nothing" when nothing is there.
inline std::string At(const std::string& path)
{
    struct stat st{};
    if (::lstat(path.c_str(), &st) != 0)
        return "nothing";
    std::ostringstream text;
    text << "uid " << st.st_uid << " gid " << st.st_gid << " mode 0" << std::oct << (st.st_mode & 07777) << std::dec
         << " inode " << st.st_ino << " size " << st.st_size << " modified " << st.st_mtim.tv_sec << "."
         << st.st_mtim.tv_nsec;
    if (S_ISREG(st.st_mode))
    {
        std::ifstream in(path, std::ios::binary);
        text << " bytes " << std::hash<std::string>{}(std::string(std::istreambuf_iterator<char>(in), {}));
    }
    return text.str();
}

inline std::string Bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Whether the file's bytes hold an ASCII text as a workbook keeps it (one byte or two a character).
inline bool Holds(const std::string& path, const std::string& text)
{
    const std::string bytes = Bytes(path);
    std::string wide;
    for (char c : text)
        wide += std::string{c, '\0'};
    return bytes.find(text) != std::string::npos || bytes.find(wide) != std::string::npos;
}

// The files of a scene laid out under a base folder, and what the test expects of them.
class Layout
{
public:
    // base: an empty folder; name: the project's file name; workbook: the bytes of a project.
    Layout(std::string base, std::string name, std::string workbook, std::vector<std::string> madeNames)
        : m_base(std::move(base)), m_name(std::move(name)), m_workbook(std::move(workbook)),
          m_madeNames(std::move(madeNames))
    {
    }

    std::string Path(const std::string& relative) const { return m_base + "/" + relative; }
    // The name the user chooses, and the other one (Save As).
    std::string Chosen() const { return Path("sdílená/akce/" + m_name); }
    std::string OtherChosen(const std::string& other) const { return Path("sdílená/akce/" + other); }
    // The folder the project lies in, links resolved as the scene laid them.
    std::string ProjectFolder() const
    {
        if (!m_scene.middleLink)
            return Path("sdílená/akce");
        return m_scene.intoPrivate ? Path("moje") : Path("sdílená/skutečná");
    }

    // Lays the scene out; false when it could not be.
    bool Lay(const Scene& scene, const std::string& otherName)
    {
        m_scene = scene;
        m_otherName = otherName;
        std::error_code error;
        std::filesystem::remove_all(m_base, error);
        bool laid = ::mkdir(m_base.c_str(), 0755) == 0 && ::chmod(m_base.c_str(), 0755) == 0;
        laid = laid && Folder("moje", Who::Saver, 0700) && Folder("cizí", Who::Another, 0755) &&
               Folder("kořen", Who::Root, 0700) && Folder("sdílená", scene.folderOwner, scene.folderMode);
        laid = laid && File(TargetName(Target::SaversWorkbook), Who::Saver, 0600, m_workbook) &&
               File(TargetName(Target::SaversText), Who::Saver, 0600, "soukromé poznámky") &&
               File(TargetName(Target::AnothersWorkbook), Who::Another, 0644, m_workbook) &&
               File(TargetName(Target::RootsText), Who::Root, 0600, "kořenový soubor") &&
               File("moje/" + m_name, Who::Saver, 0600, m_workbook);
        if (scene.middleLink)
            laid = laid && Folder("sdílená/skutečná", scene.folderOwner, scene.folderMode) &&
                   LinkAt("sdílená/akce", scene.intoPrivate ? Path("moje") : "skutečná", scene.middleOwner);
        else
            laid = laid && Folder("sdílená/akce", scene.folderOwner, scene.folderMode);
        const std::string folder = Relative(ProjectFolder());
        if (!(scene.middleLink && scene.intoPrivate))
            laid = laid && ChosenName(folder);
        for (std::size_t i = 0; i < m_madeNames.size() && i < scene.made.size(); ++i)
            if (scene.made[i].link)
                laid = laid && LinkAt(folder + "/" + m_madeNames[i], Path(TargetName(scene.made[i].what.target)),
                                      scene.made[i].what.owner);
        if (scene.otherName.link && !otherName.empty())
            laid = laid && LinkAt(folder + "/" + otherName, Path(TargetName(scene.otherName.what.target)),
                                  scene.otherName.what.owner);
        // Another user's links for the swaps: one to the saver's private workbook beside the
        // chosen name, one to the saver's private folder beside "akce".
        if (scene.race && !(scene.middleLink && scene.intoPrivate && !scene.raceMiddle))
            laid = laid && LinkAt(folder + "/x.kzn", Path(TargetName(Target::SaversWorkbook)), Who::Another) &&
                   LinkAt("sdílená/y", Path("moje"), Who::Another);
        return laid;
    }

    // The two names the racing process swaps.
    std::pair<std::string, std::string> Swapped() const
    {
        if (m_scene.raceMiddle)
            return {Path("sdílená/akce"), Path("sdílená/y")};
        return {ProjectFolder() + "/" + m_name, ProjectFolder() + "/x.kzn"};
    }

    // Whether the saver may write the file the chain of the chosen name leads to: every link on
    // the way is the saver's own, and so is the file.
    bool ChainAllowed() const
    {
        if (!MiddleAllowed())
            return false;
        return std::all_of(m_scene.chain.begin(), m_scene.chain.end(),
                           [](Who who) { return UidOf(who) == ::geteuid(); }) &&
               OwnerOf(m_scene.chainTarget) == ::geteuid();
    }
    bool MiddleAllowed() const { return !m_scene.middleLink || UidOf(m_scene.middleOwner) == ::geteuid(); }
    bool OtherNameAllowed() const
    {
        return MiddleAllowed() && (!m_scene.otherName.link || (UidOf(m_scene.otherName.what.owner) == ::geteuid() &&
                                                               OwnerOf(m_scene.otherName.what.target) == ::geteuid()));
    }
    // Whether nothing stands in the way of a save at the name the user chose: no link of anyone
    // else's on the way, nothing at the names the program makes, no other process.
    bool NothingInTheWay(bool otherName) const
    {
        const bool madeFree = std::none_of(m_scene.made.begin(), m_scene.made.end(),
                                           [](const Plant& p) { return p.link; });
        return !m_scene.race && madeFree && m_scene.chain.empty() && !m_scene.middleLink &&
               (!otherName || !m_scene.otherName.link);
    }

    // The files that are none of the save's: every file laid out but those the saver's own chain
    // at a chosen name leads to.
    std::vector<std::string> Victims(bool otherNameChosen) const
    {
        std::vector<std::string> victims;
        for (Target t : kTargets)
        {
            const bool ownChain = !m_scene.chain.empty() && m_scene.chainTarget == t && ChainAllowed();
            const bool ownOther = otherNameChosen && m_scene.otherName.link && m_scene.otherName.what.target == t &&
                                  OtherNameAllowed();
            if (!ownChain && !ownOther)
                victims.push_back(Path(TargetName(t)));
        }
        if (!(m_scene.middleLink && m_scene.intoPrivate && MiddleAllowed()))
            victims.push_back(Path("moje/" + m_name));
        return victims;
    }

    // What lies at each victim now.
    static std::vector<std::string> Snapshot(const std::vector<std::string>& victims)
    {
        std::vector<std::string> states;
        for (const std::string& victim : victims)
            states.push_back(At(victim));
        return states;
    }
    // The victims that are no longer what the snapshot before says, each with what it was and is.
    std::vector<std::string> Changed(const std::vector<std::string>& victims, const std::vector<std::string>& before) const
    {
        std::vector<std::string> changed;
        for (std::size_t i = 0; i < victims.size() && i < before.size(); ++i)
            if (const std::string now = At(victims[i]); now != before[i])
                changed.push_back(Relative(victims[i]) + " was " + before[i] + ", is " + now);
        return changed;
    }

private:
    uid_t OwnerOf(Target t) const
    {
        return t == Target::AnothersWorkbook ? AnotherUser::kUser : t == Target::RootsText ? 0 : ::geteuid();
    }

    std::string Relative(const std::string& path) const { return path.substr(m_base.size() + 1); }

    bool Folder(const std::string& relative, Who owner, mode_t mode) const
    {
        const std::string path = Path(relative);
        return ::mkdir(path.c_str(), 0700) == 0 && ::chown(path.c_str(), UidOf(owner), GidOf(owner)) == 0 &&
               ::chmod(path.c_str(), mode) == 0;
    }
    bool File(const std::string& relative, Who owner, mode_t mode, const std::string& bytes) const
    {
        const std::string path = Path(relative);
        {
            std::ofstream out(path, std::ios::binary);
            if (!(out << bytes))
                return false;
        }
        return ::chown(path.c_str(), UidOf(owner), GidOf(owner)) == 0 && ::chmod(path.c_str(), mode) == 0;
    }
    bool LinkAt(const std::string& relative, const std::string& target, Who owner) const
    {
        const std::string path = Path(relative);
        return ::symlink(target.c_str(), path.c_str()) == 0 && ::lchown(path.c_str(), UidOf(owner), GidOf(owner)) == 0;
    }
    // The chosen name in the project's folder: the saver's project, or the chain of links.
    bool ChosenName(const std::string& folder) const
    {
        if (m_scene.chain.empty())
            return File(folder + "/" + m_name, Who::Saver, 0644, m_workbook);
        bool laid = true;
        for (std::size_t i = 0; i < m_scene.chain.size(); ++i)
        {
            const std::string at = i == 0 ? folder + "/" + m_name : folder + "/mezi" + std::to_string(i) + ".kzn";
            const std::string next = i + 1 < m_scene.chain.size() ? "mezi" + std::to_string(i + 1) + ".kzn"
                                                                   : Path(TargetName(m_scene.chainTarget));
            laid = laid && LinkAt(at, next, m_scene.chain[i]);
        }
        return laid;
    }
    std::string m_base;
    std::string m_name;
    std::string m_workbook;
    std::vector<std::string> m_madeNames;
    std::string m_otherName;
    Scene m_scene;
};

// Another user's process that, until it is stopped, swaps two names again and again (a rename
// exchange), as one who wants a save to land in the saver's private file would. Its process
// ends after a minute at most.
class NameSwapper
{
public:
    NameSwapper(std::string a, std::string b)
    {
        if (::pipe2(m_stop, O_CLOEXEC) != 0)
            return;
        m_thread = std::thread(
            [this, a = std::move(a), b = std::move(b)]
            {
                BoundedChild::Succeeds(
                    [&]
                    {
                        ::close(m_stop[1]);
                        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(AnotherUser::kGroup) != 0 ||
                                                 ::setuid(AnotherUser::kUser) != 0))
                            return false;
                        pollfd stop{m_stop[0], POLLIN, 0};
                        while (::poll(&stop, 1, 0) == 0)
                            ::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE);
                        return true;
                    },
                    60);
            });
    }
    ~NameSwapper()
    {
        if (m_stop[1] >= 0)
            ::close(m_stop[1]);
        if (m_thread.joinable())
            m_thread.join();
        if (m_stop[0] >= 0)
            ::close(m_stop[0]);
    }
    NameSwapper(const NameSwapper&) = delete;
    NameSwapper& operator=(const NameSwapper&) = delete;

private:
    int m_stop[2] = {-1, -1};
    std::thread m_thread;
};
} // namespace SharedFolderScene
