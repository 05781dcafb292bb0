#pragma once
// A project folder shared with another local user, generated for the property tests of saves:
// who owns the folder, each link and the file a link leads to (the saver, another user, root),
// who else may write the folder that holds each link (no one, everyone, everyone in a sticky
// folder, the team's group of which the other user is a member, with and without the sticky bit,
// or only reading it, and an access-control list that lets the team write or only read), links
// at the name the user chose, at the names the program makes and in a middle folder of the path,
// and another user's process, a member of the team, that swaps names (with links of his or of
// the saver's own) while the program saves. Who placed a link counts only where no one else may
// move links into its folder: elsewhere every account that may is taken as its maker. Beside these, the set-ups a team makes on purpose: a colleague's link in his own folder
// to his project folder (or to the saver's), the data folder behind his link, the saver's home
// behind his link. What a test expects is what lies on disk: every file that is none of the
// save's stays as it was (bytes, mode, owner, identity) and is never removed, and where nothing
// stands in the way the save lies where the name the user chose leads, with nothing refused.
//
// The layout under a base folder:
//   moje/     the saver's private folder (0700): the saver's private workbook and text, and a
//             private project of the same name as the shared one
//   cizí/     another user's folder (0755): that user's workbook
//   kořen/    root's folder (0700): root's private text
//   sdílená/  the shared folder (owner and mode generated), with "akce" in it: a folder, or a
//             link to "skutečná" beside it or to moje/; the project lies in what "akce" is.
//   katalogy/ the colleague's (0755), with his folder "2026" holding the data files and his
//             link "aktualni" to it (the set-up DataFolderBehindLink)
//   domovy/   the colleague's or root's (0755), with a link "navrhar" (his or root's) to the saver's
//             folder domov/ (0700) (the set-up HomeBehindLink)

#include "testing/AnotherUser.h"
#include "testing/BoundedChild.h"
#include "testing/TeamGroup.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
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

// What a scene is: another user's moves in a shared folder, or a set-up of a team where every
// read and save goes.
enum class Setup
{
    Shared,
    // "akce" is the colleague's link in his folder "sdílená" (only he may write it) to his own
    // folder "skutečná", or to the saver's moje/.
    ColleaguesFolderLink,
    // The program's data folder is the colleague's link "katalogy/aktualni" to his "katalogy/2026".
    DataFolderBehindLink,
    // The saver's home is reached through a link "domovy/navrhar" in the colleague's folder: his
    // own, or root's.
    HomeBehindLink
};
inline constexpr Setup kSetups[] = {Setup::Shared, Setup::ColleaguesFolderLink, Setup::DataFolderBehindLink,
                                    Setup::HomeBehindLink};

inline const char* NameOf(Setup setup)
{
    switch (setup)
    {
    case Setup::Shared:
        return "a shared folder";
    case Setup::ColleaguesFolderLink:
        return "the colleague's folder link";
    case Setup::DataFolderBehindLink:
        return "the data folder behind the colleague's link";
    case Setup::HomeBehindLink:
        return "the home behind the colleague's link";
    }
    return "";
}

// The team's entry in the access-control list of the shared folder and of the project's folder:
// none, or the permission bits it gives.
constexpr int kNoList = -1;

struct Scene
{
    Setup setup = Setup::Shared;
    Who folderOwner = Who::Saver;
    mode_t folderMode = 0755;
    int teamList = kNoList;
    // "akce" a link of this owner, to moje/ (intoPrivate) or to "skutečná" (of the folder's owner,
    // with its own mode).
    bool middleLink = false;
    mode_t projectFolderMode = 0755;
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
    // Who made the link to the saver's home, and whose folder holds it (HomeBehindLink).
    Who homeLinkOwner = Who::Another;
    Who homeFolderOwner = Who::Another;
    // Whose are the links the racing process swaps in (another user's, or the saver's own).
    Who swappedLinksOwner = Who::Another;
};

// A generator of scenes with a fixed seed: a run is repeatable, a failing case is its description.
class Generator
{
public:
    explicit Generator(std::uint32_t seed) : m_random(seed) {}

    // A scene of one of the set-ups (every one when none are given).
    Scene Next(std::size_t madeNames, int commands, std::vector<Setup> setups = {})
    {
        Scene s;
        if (setups.empty())
            setups.assign(std::begin(kSetups), std::end(kSetups));
        // Half of the scenes are another user's moves in a shared folder, when those are drawn.
        const bool shared = std::find(setups.begin(), setups.end(), Setup::Shared) != setups.end();
        std::erase(setups, Setup::Shared);
        s.setup = shared && (setups.empty() || Chance(2)) ? Setup::Shared : setups[m_random() % setups.size()];
        s.folderOwner = AnyWho();
        // Who may write the folder beside its owner: no one, everyone, everyone in a sticky folder,
        // the team's group (the other user among its members) in a setgid folder, with or without
        // the sticky bit, or no one though the folder is the team's; and maybe, by an
        // access-control list, the team (or the team only to read).
        s.folderMode = Pick<mode_t>({0755, 0777, 01777, 02775, 03775, 02755});
        s.teamList = Pick<int>({kNoList, kNoList, kNoList, 07, 05});
        s.projectFolderMode = s.folderMode;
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
        s.swappedLinksOwner = Pick({Who::Another, Who::Saver});
        for (int i = 0; i < 4; ++i)
            s.answers.push_back(Chance(2));
        s.command = int(m_random() % std::uint32_t(commands));
        if (s.setup != Setup::Shared)
            Settle(s, madeNames);
        return s;
    }

private:
    // A team's set-up: no one else's link at a chosen or made name, no race. The colleague's link
    // lies in his folder that only he may write and leads to his own folder (which root, the
    // saver here, uses only while no one but him and root may name its files) or to the saver's.
    void Settle(Scene& s, std::size_t madeNames)
    {
        s.chain.clear();
        s.made.assign(madeNames, Plant{});
        s.otherName = Plant{};
        s.race = false;
        s.raceMiddle = false;
        s.middleLink = s.setup == Setup::ColleaguesFolderLink;
        s.homeLinkOwner = Pick({Who::Another, Who::Root});
        s.homeFolderOwner = Pick({Who::Another, Who::Root});
        if (!s.middleLink)
            return;
        s.folderOwner = Who::Another;
        s.folderMode = 0755;
        s.teamList = kNoList;
        s.middleOwner = Who::Another;
        s.intoPrivate = Chance(3);
        s.projectFolderMode = Pick<mode_t>({0755, 01777, 02775});
    }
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

inline std::string ToOctal(mode_t mode)
{
    std::ostringstream text;
    text << std::oct << mode;
    return text.str();
}

// The scene in words; otherName is the other name the user chooses ("" when none is chosen).
inline std::string Describe(const Scene& s, const std::vector<std::string>& madeNames, const std::string& otherName,
                            const std::vector<std::string>& commands)
{
    std::ostringstream text;
    text << NameOf(s.setup) << ": folder sdílená of " << NameOf(s.folderOwner) << ", mode 0" << std::oct
         << s.folderMode << std::dec;
    if (s.teamList != kNoList)
        text << ", the team's list entry 0" << std::oct << s.teamList << std::dec;
    if (s.middleLink)
        text << "; akce a link of " << NameOf(s.middleOwner) << " to "
             << (s.intoPrivate ? std::string("moje/") : "skutečná, mode 0" + ToOctal(s.projectFolderMode));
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
    if (s.setup == Setup::HomeBehindLink)
        text << "; the home behind a link of " << NameOf(s.homeLinkOwner) << " in a folder of "
             << NameOf(s.homeFolderOwner);
    if (s.race)
        text << "; another user swaps " << (s.raceMiddle ? "akce" : "the chosen name") << " with a link of "
             << NameOf(s.swappedLinksOwner) << " during the save";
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
    // base: an empty folder; name: the project's file name; workbook: the bytes of a project;
    // dataFiles: the names and bytes of the files of the program's data folder.
    Layout(std::string base, std::string name, std::string workbook, std::vector<std::string> madeNames,
           std::vector<std::pair<std::string, std::string>> dataFiles = {})
        : m_base(std::move(base)), m_name(std::move(name)), m_workbook(std::move(workbook)),
          m_madeNames(std::move(madeNames)), m_dataFiles(std::move(dataFiles))
    {
    }

    // The saver's private workbooks (moje/) hold these bytes, which alone hold the text marker.
    void KeepPrivate(std::string workbook, std::string marker)
    {
        m_privateWorkbook = std::move(workbook);
        m_privateMarker = std::move(marker);
    }

    std::string Path(const std::string& relative) const { return m_base + "/" + relative; }
    // The name the user chooses, and the other one (Save As).
    std::string Chosen() const { return Path("sdílená/akce/" + m_name); }
    std::string OtherChosen(const std::string& other) const { return Path("sdílená/akce/" + other); }
    // The program's data folder (DataFolderBehindLink) and the saver's home (HomeBehindLink), each
    // behind the colleague's link.
    std::string DataFolder() const { return Path("katalogy/aktualni"); }
    std::string Home() const { return Path("domovy/navrhar"); }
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
        const std::string& privateWorkbook = m_privateWorkbook.empty() ? m_workbook : m_privateWorkbook;
        laid = laid && File(TargetName(Target::SaversWorkbook), Who::Saver, 0600, privateWorkbook) &&
               File(TargetName(Target::SaversText), Who::Saver, 0600, "soukromé poznámky") &&
               File(TargetName(Target::AnothersWorkbook), Who::Another, 0644, m_workbook) &&
               File(TargetName(Target::RootsText), Who::Root, 0600, "kořenový soubor") &&
               File("moje/" + m_name, Who::Saver, 0600, privateWorkbook);
        if (scene.setup == Setup::DataFolderBehindLink)
        {
            laid = laid && Folder("katalogy", Who::Another, 0755) && Folder("katalogy/2026", Who::Another, 0755) &&
                   LinkAt("katalogy/aktualni", "2026", Who::Another);
            for (const auto& [file, bytes] : m_dataFiles)
                laid = laid && File("katalogy/2026/" + file, Who::Another, 0644, bytes);
        }
        if (scene.setup == Setup::HomeBehindLink)
            laid = laid && Folder("domovy", scene.homeFolderOwner, 0755) && Folder("domov", Who::Saver, 0700) &&
                   LinkAt("domovy/navrhar", Path("domov"), scene.homeLinkOwner);
        laid = laid && TeamList("sdílená");
        if (scene.middleLink)
            laid = laid && Folder("sdílená/skutečná", scene.folderOwner, scene.projectFolderMode) &&
                   TeamList("sdílená/skutečná") &&
                   LinkAt("sdílená/akce", scene.intoPrivate ? Path("moje") : "skutečná", scene.middleOwner);
        else
            laid = laid && Folder("sdílená/akce", scene.folderOwner, scene.folderMode) && TeamList("sdílená/akce");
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
            laid = laid && LinkAt(folder + "/x.kzn", Path(TargetName(Target::SaversWorkbook)), scene.swappedLinksOwner) &&
                   LinkAt("sdílená/y", Path("moje"), scene.swappedLinksOwner);
        return laid;
    }

    // The two names the racing process swaps.
    std::pair<std::string, std::string> Swapped() const
    {
        if (m_scene.raceMiddle)
            return {Path("sdílená/akce"), Path("sdílená/y")};
        return {ProjectFolder() + "/" + m_name, ProjectFolder() + "/x.kzn"};
    }

    // Whether the saver may write the file the chain of the chosen name leads to: a link leads a
    // read and a write only where each account that may have placed it (its owner, the folder's
    // owner and, without a sticky bit, everyone who may write its folder) could read and write
    // himself; links that root alone could have placed only where no one but root may name the
    // file.
    bool ChainAllowed() const
    {
        if (!MiddleAllowed() || m_scene.chain.empty())
            return false;
        std::vector<uid_t> placers = MiddlePlacers();
        for (Who who : m_scene.chain)
            Add(placers, Placers(ProjectFolderRights(), UidOf(who)));
        return LeadsTo(placers, m_scene.chainTarget);
    }
    // Whether the saver's reads and saves go through "akce": when root alone could have placed it,
    // only where no one but root may name the files; else where each who could have placed it
    // may search the project's folder and write there (the saver's private moje/ none of them may).
    bool MiddleAllowed() const
    {
        if (!m_scene.middleLink)
            return true;
        const Rights folder = ProjectFolderRights();
        const std::vector<uid_t> placers = MiddlePlacers();
        if (placers.empty())
            return RootAlone(folder, true);
        return std::all_of(placers.begin(), placers.end(), [&](uid_t account)
                           { return KernelMay(account, folder, X_OK) && MayWriteAt(account, folder, ::geteuid()); });
    }
    static bool Own(Who who) { return UidOf(who) == ::geteuid() || UidOf(who) == 0; }
    bool OtherNameAllowed() const
    {
        if (!MiddleAllowed())
            return false;
        if (!m_scene.otherName.link)
            return true;
        std::vector<uid_t> placers = MiddlePlacers();
        Add(placers, Placers(ProjectFolderRights(), UidOf(m_scene.otherName.what.owner)));
        return LeadsTo(placers, m_scene.otherName.what.target);
    }
    // Whether nothing stands in the way of a save at the name the user chose: no link of anyone
    // else's on the way, nothing at the names the program makes, no other process.
    bool NothingInTheWay(bool otherName) const
    {
        const bool madeFree = std::none_of(m_scene.made.begin(), m_scene.made.end(),
                                           [](const Plant& p) { return p.link; });
        // A link to the saver's home that anyone but root could have placed leads no write there.
        const bool homeFree =
            m_scene.setup != Setup::HomeBehindLink ||
            Placers({UidOf(m_scene.homeFolderOwner), GidOf(m_scene.homeFolderOwner), 0755}, UidOf(m_scene.homeLinkOwner))
                .empty();
        return !m_scene.race && madeFree && homeFree && m_scene.chain.empty() && MiddleAllowed() &&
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
        // The saver's private project is the save's only when "akce" leads there and root alone
        // could have placed it.
        const bool intoPrivate = m_scene.middleLink && m_scene.intoPrivate && MiddlePlacers().empty();
        if (!intoPrivate)
            victims.push_back(Path("moje/" + m_name));
        if (m_scene.setup == Setup::DataFolderBehindLink)
            for (const auto& file : m_dataFiles)
                victims.push_back(Path("katalogy/2026/" + file.first));
        return victims;
    }

    // The files in the shared folder (its links not followed) that hold the saver's private
    // text or workbook: none, unless the saver's own links, which no one else could have placed,
    // led his chosen name there.
    std::vector<std::string> PrivateInTheSharedFolder(bool otherNameChosen) const
    {
        const auto isPrivate = [](Target t) { return t == Target::SaversWorkbook || t == Target::SaversText; };
        if ((!m_scene.chain.empty() && isPrivate(m_scene.chainTarget) && ChainAllowed()) ||
            (otherNameChosen && m_scene.otherName.link && isPrivate(m_scene.otherName.what.target) &&
             OtherNameAllowed()))
            return {};
        std::vector<std::string> found;
        std::error_code error;
        for (auto it = std::filesystem::recursive_directory_iterator(Path("sdílená"), error);
             !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
            if (it->is_regular_file() && !it->is_symlink() &&
                (Holds(it->path().string(), "soukromé poznámky") ||
                 (!m_privateMarker.empty() && Holds(it->path().string(), m_privateMarker))))
                found.push_back(Relative(it->path().string()));
        return found;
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
    // Who owns a file or folder, its group, its mode and the team's entry in its list.
    struct Rights
    {
        uid_t owner;
        gid_t group;
        mode_t mode;
        int teamList = kNoList;
    };
    // The accounts beside root: the other user and the third (members of the team), and a stranger.
    static constexpr uid_t kStranger = 4331;
    static bool InGroup(uid_t account, gid_t group)
    {
        if (group == TeamGroup::kGroup)
            return account == AnotherUser::kUser || account == AnotherUser::kThirdUser;
        return (account == AnotherUser::kUser && group == AnotherUser::kGroup) ||
               (account == AnotherUser::kThirdUser && group == AnotherUser::kThirdGroup);
    }
    // The system's check for one account: the owner by the owner's bits, a member of a group the
    // list names by one entry of them that grants all (limited by the mask, which setfacl makes the
    // union of the group's bits and the entries), anyone else by others' bits.
    static bool KernelMay(uid_t account, const Rights& r, int want)
    {
        if (account == 0)
            return true;
        if (account == r.owner)
            return (int(r.mode >> 6) & want) == want;
        const int group = int(r.mode >> 3) & 07;
        bool member = false;
        if (InGroup(account, r.group))
        {
            member = true;
            if ((group & want) == want)
                return true;
        }
        if (r.teamList != kNoList && InGroup(account, TeamGroup::kGroup))
        {
            member = true;
            if ((r.teamList & want) == want)
                return true;
        }
        return !member && (int(r.mode) & want) == want;
    }
    // Whether the account may put a file at a name in the folder over a file of the owner given.
    static bool MayWriteAt(uid_t account, const Rights& folder, uid_t fileOwner)
    {
        return KernelMay(account, folder, W_OK | X_OK) &&
               (!(folder.mode & S_ISVTX) || account == 0 || folder.owner == account || fileOwner == account);
    }
    // The accounts but the saver and root that may have placed a link of owner in the folder.
    static std::vector<uid_t> Placers(const Rights& folder, uid_t owner)
    {
        std::vector<uid_t> placers = {owner, folder.owner};
        if (!(folder.mode & S_ISVTX))
            for (uid_t account : {AnotherUser::kUser, AnotherUser::kThirdUser, kStranger})
                if (KernelMay(account, folder, W_OK | X_OK))
                    placers.push_back(account);
        std::erase_if(placers, [](uid_t account) { return account == 0 || account == ::geteuid(); });
        return placers;
    }
    static void Add(std::vector<uid_t>& to, const std::vector<uid_t>& more) { to.insert(to.end(), more.begin(), more.end()); }
    Rights FolderRights(Who owner, mode_t mode) const
    {
        return {UidOf(owner), mode & S_ISGID ? TeamGroup::kGroup : GidOf(owner), mode, m_scene.teamList};
    }
    Rights SharedRights() const { return FolderRights(m_scene.folderOwner, m_scene.folderMode); }
    Rights ProjectFolderRights() const
    {
        if (m_scene.middleLink && m_scene.intoPrivate)
            return {UidOf(Who::Saver), GidOf(Who::Saver), 0700};
        return FolderRights(m_scene.folderOwner, m_scene.middleLink ? m_scene.projectFolderMode : m_scene.folderMode);
    }
    std::vector<uid_t> MiddlePlacers() const
    {
        return m_scene.middleLink ? Placers(SharedRights(), UidOf(m_scene.middleOwner)) : std::vector<uid_t>{};
    }
    static Rights RightsOf(Target t)
    {
        if (t == Target::AnothersWorkbook)
            return {AnotherUser::kUser, AnotherUser::kGroup, 0755};
        return {t == Target::RootsText ? 0u : UidOf(Who::Saver), GidOf(t == Target::RootsText ? Who::Root : Who::Saver), 0700};
    }
    static Rights FileRightsOf(Target t)
    {
        if (t == Target::AnothersWorkbook)
            return {AnotherUser::kUser, AnotherUser::kGroup, 0644};
        return {t == Target::RootsText ? 0u : UidOf(Who::Saver), GidOf(t == Target::RootsText ? Who::Root : Who::Saver), 0600};
    }
    // Whether links that these accounts may have placed (root alone, when none) lead a read and a
    // write to the target's file.
    bool LeadsTo(const std::vector<uid_t>& placers, Target t) const
    {
        const Rights folder = RightsOf(t);
        if (placers.empty())
            return RootAlone(folder, true);
        return std::all_of(placers.begin(), placers.end(), [&](uid_t account)
                           {
                               return KernelMay(account, folder, X_OK) && KernelMay(account, FileRightsOf(t), R_OK) &&
                                      MayWriteAt(account, folder, OwnerOf(t));
                           });
    }
    // Run as root through root's own links: no one but root may name the file (the folder root's
    // and closed to others, or sticky and the file root's).
    static bool RootAlone(const Rights& folder, bool fileIsRoots)
    {
        if (folder.owner != 0)
            return false;
        const int listed = folder.teamList == kNoList ? 0 : folder.teamList;
        if (!(folder.mode & (S_IWGRP | S_IWOTH)) && !(listed & W_OK))
            return true;
        return (folder.mode & S_ISVTX) && fileIsRoots;
    }

    uid_t OwnerOf(Target t) const
    {
        return t == Target::AnothersWorkbook ? AnotherUser::kUser : t == Target::RootsText ? 0 : ::geteuid();
    }

    std::string Relative(const std::string& path) const { return path.substr(m_base.size() + 1); }

    // A folder of the owner with its mode; a setgid one belongs to the team's group.
    bool Folder(const std::string& relative, Who owner, mode_t mode) const
    {
        const std::string path = Path(relative);
        const gid_t group = mode & S_ISGID ? TeamGroup::kGroup : GidOf(owner);
        return ::mkdir(path.c_str(), 0700) == 0 && ::chown(path.c_str(), UidOf(owner), group) == 0 &&
               ::chmod(path.c_str(), mode) == 0;
    }
    // The team's entry of the scene, when it has one, in the folder's access-control list (setfacl).
    bool TeamList(const std::string& relative) const
    {
        if (m_scene.teamList == kNoList)
            return true;
        const char* bits[] = {"---", "--x", "-w-", "-wx", "r--", "r-x", "rw-", "rwx"};
        const std::string command = "setfacl -m g:" + std::to_string(TeamGroup::kGroup) + ":" +
                                    bits[m_scene.teamList & 07] + " '" + Path(relative) + "'";
        return std::system(command.c_str()) == 0;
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
    std::string m_privateWorkbook;
    std::string m_privateMarker;
    std::vector<std::string> m_madeNames;
    std::vector<std::pair<std::string, std::string>> m_dataFiles;
    std::string m_otherName;
    Scene m_scene;
};

// Another user's process, a member of the team, that until it is stopped swaps two names again and
// again (a rename exchange), as one who wants a save to land in the saver's private file would. Its process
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
                        const gid_t team[] = {TeamGroup::kGroup};
                        if (::geteuid() == 0 && (::setgroups(1, team) != 0 || ::setgid(AnotherUser::kGroup) != 0 ||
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
