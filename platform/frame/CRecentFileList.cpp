/*
 * Keeps a most-recent-first list of file paths and mirrors it into one section of the settings
 * file as numbered entries named from a format string. ReadList loads entries 1 to the size limit.
 * Add and Remove change the list in memory and then rewrite the whole section through WriteList.
 * GetDisplayName and UpdateMenu only read the list.
 */
#include "platform/frame/CRecentFileList.h"

#include "platform/core/Profile.h"
#include "platform/ui/CCmdUI.h"

#include <algorithm>

// The size limit is clamped to 0..16, so 20 becomes 16 and -1 becomes 0; with a limit of 0, Add
// ignores every path.
CRecentFileList::CRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize,
                                 int nMaxDispLen)
    : m_nStart(nStart), m_strSection(lpszSection), m_strEntryFormat(lpszEntryFormat),
      m_nSize(std::clamp(nSize, 0, 16)), m_nMaxDisplayLength(nMaxDispLen)
{
}

CString CRecentFileList::operator[](int nIndex) const
{
    return nIndex >= 0 && nIndex < GetSize() ? m_files[std::size_t(nIndex)] : CString();
}

void CRecentFileList::Add(LPCTSTR lpszPathName)
{
    if (!lpszPathName || !*lpszPathName || m_nSize == 0)
        return;
    const CString path(lpszPathName);
    // An equal path is taken out before the new one goes to the front, so a path appears at most
    // once; with [b, a], adding a gives [a, b].
    m_files.erase(std::remove(m_files.begin(), m_files.end(), path), m_files.end());
    m_files.insert(m_files.begin(), path);
    // Only the oldest entries at the end are dropped when the limit is exceeded.
    if (GetSize() > m_nSize)
        m_files.resize(std::size_t(m_nSize));
    WriteList();
}

void CRecentFileList::Remove(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetSize())
        return;
    m_files.erase(m_files.begin() + nIndex);
    WriteList();
}

void CRecentFileList::ReadList()
{
    m_files.clear();
    for (int i = 1; i <= m_nSize; ++i)
    {
        CString entry;
        entry.Format(m_strEntryFormat, i);
        const CString path = Profile::GetString(m_strSection, entry, "");
        // Empty entries are skipped, so a section with File1 and File3 set loads as a two-item
        // list.
        if (!path.IsEmpty())
            m_files.push_back(path);
    }
}

// The whole list in one write of the settings file, so that it never holds half of a new list.
void CRecentFileList::WriteList()
{
    std::vector<Profile::Entry> entries;
    for (int i = 1; i <= m_nSize; ++i)
    {
        CString entry;
        entry.Format(m_strEntryFormat, i);
        // Numbers past the list's length are passed with no value, so every number up to the limit
        // is written each time.
        entries.push_back(
            {entry, i <= GetSize() ? std::optional<CString>(m_files[std::size_t(i - 1)]) : std::nullopt});
    }
    Profile::WriteStrings(m_strSection, entries);
}

BOOL CRecentFileList::GetDisplayName(CString& strName, int nIndex, LPCTSTR, int, BOOL) const
{
    if (nIndex < 0 || nIndex >= GetSize())
        return FALSE;
    CString name = m_files[std::size_t(nIndex)];
    const int slash = std::max(name.ReverseFind('/'), name.ReverseFind('\\'));
    // Only names longer than the display limit that contain a '/' or '\\' are cut to the part
    // after the last one; with a limit of 10, "/home/u/report.xls" shows as "report.xls".
    if (name.GetLength() > m_nMaxDisplayLength && slash >= 0)
        name = name.Mid(slash + 1);
    strName = name;
    return TRUE;
}

void CRecentFileList::UpdateMenu(CCmdUI* pCmdUI)
{
    if (!pCmdUI)
        return;
    pCmdUI->Enable(GetSize() > 0);
}
