/*
 * Holds a cell's contents in a compact record that takes one of four forms. It can hold a pointer
 * to a full cell object, short text inline, longer text in its own heap block, or one heap block
 * laid out as text, kept value and the text that value was kept for, each ending in a terminator.
 * m_nKind says which form is live. m_bTextIsValue marks a kept value equal to the text, so no
 * second copy is stored. Store is the one place that builds the text forms, while Clear, Take and
 * ReleaseObject free, hand over or give up the heap block or object.
 */
#include "controls/grid/CGridCellRecord.h"

#include "controls/grid/CGridCellBase.h"

#include <cstring>
#include <string>

void CGridCellRecord::Clear()
{
    if (HasHeapBlock())
        delete[] m_pHeap;
    else if (IsObject())
        delete m_pObject;
    // The record ends as empty inline text; its state and attribute index are left alone.
    m_nKind = kInlineText;
    m_bTextIsValue = 0;
    std::memset(m_inline, 0, kInlineSize);
}

void CGridCellRecord::Take(CGridCellRecord& other)
{
    // Takes the raw inline bytes, which hold the pointer in the heap and object forms, then blanks
    // other without freeing anything, so the block or object now belongs to this record alone.
    std::memcpy(m_inline, other.m_inline, kInlineSize);
    m_nState = other.m_nState;
    m_nAttributes = other.m_nAttributes;
    m_nKind = other.m_nKind;
    m_bTextIsValue = other.m_bTextIsValue;
    other.m_nKind = kInlineText;
    other.m_bTextIsValue = 0;
    std::memset(other.m_inline, 0, kInlineSize);
}

void CGridCellRecord::SetObject(CGridCellBase* pCell)
{
    Clear();
    m_pObject = pCell;
    m_nKind = kObject;
}

CGridCellBase* CGridCellRecord::ReleaseObject()
{
    // Gives the object to the caller without deleting it; the record drops back to empty inline
    // text and keeps its state and attribute index.
    CGridCellBase* pCell = GetObject();
    if (pCell)
    {
        m_nKind = kInlineText;
        std::memset(m_inline, 0, kInlineSize);
    }
    return pCell;
}

void CGridCellRecord::SetText(LPCTSTR szText)
{
    // A record holding an object ignores SetText, and unchanged text returns early; a null szText
    // compares as empty.
    if (IsObject() || std::strcmp(szText ? szText : "", GetText()) == 0)
        return;
    // The kept value and its text are copied out first, because Store frees the block they live
    // in.
    const LPCTSTR szKept = GetKeptValue();
    if (!szKept)
    {
        Store(szText, nullptr, nullptr);
        return;
    }
    // Copies: the stored strings go when the new contents come.
    const std::string value = szKept, valueText = GetKeptValueText();
    Store(szText, value.c_str(), valueText.c_str());
}

LPCTSTR CGridCellRecord::GetValueText() const
{
    const LPCTSTR szValue = GetKeptValue();
    // The kept value is returned only while the text is still the one it was kept for; for
    // example, value "3.50" kept for text "3.5" is returned until the text changes.
    return szValue && std::strcmp(GetKeptValueText(), GetText()) == 0 ? szValue : nullptr;
}

LPCTSTR CGridCellRecord::GetKeptValue() const
{
    if (m_bTextIsValue)
        return GetText();
    if (m_nKind == kTextAndValue)
        return m_pHeap + std::strlen(m_pHeap) + 1;
    return nullptr;
}

LPCTSTR CGridCellRecord::GetKeptValueText() const
{
    const LPCTSTR szValue = GetKeptValue();
    // With m_bTextIsValue set, the value was kept for the text itself, so the text serves as all
    // three.
    if (!szValue || m_bTextIsValue)
        return szValue;
    return szValue + std::strlen(szValue) + 1;
}

void CGridCellRecord::KeepValue(LPCTSTR szValue, LPCTSTR szForText)
{
    if (IsObject())
        return;
    const std::string text = GetText();
    // A null szForText keeps the value for the current text. A null szValue passes no value to
    // Store, which drops any kept value.
    const std::string value = szValue ? szValue : "", valueText = szForText ? szForText : text;
    Store(text.c_str(), szValue ? value.c_str() : nullptr, valueText.c_str());
}

void CGridCellRecord::Store(LPCTSTR szText, LPCTSTR szValue, LPCTSTR szValueText)
{
    // The new contents are copied before the old ones go: they may be the record's own.
    const std::size_t length = szText ? std::strlen(szText) : 0;
    char* pOld = HasHeapBlock() ? m_pHeap : nullptr;
    // textIsValue holds when value, text and value-text are the same string; then only the text is
    // stored. For example, text, value and value-text all "7" stay inline with the flag set.
    const bool textIsValue =
        szValue && std::strcmp(szValue, szText ? szText : "") == 0 && std::strcmp(szValueText, szValue) == 0;
    if (szValue && !textIsValue)
    {
        const std::size_t valueLength = std::strlen(szValue), valueTextLength = std::strlen(szValueText);
        // The extra 3 bytes hold the three terminators.
        char* pBlock = new char[length + valueLength + valueTextLength + 3];
        std::memcpy(pBlock, szText ? szText : "", length + 1);
        std::memcpy(pBlock + length + 1, szValue, valueLength + 1);
        std::memcpy(pBlock + length + valueLength + 2, szValueText, valueTextLength + 1);
        m_pHeap = pBlock;
        m_nKind = kTextAndValue;
    }
    else if (length < std::size_t(kInlineSize))
    {
        // A local buffer is built first because szText may point into m_inline itself, and
        // m_inline also holds the old heap pointer bytes.
        char text[kInlineSize] = {};
        if (length)
            std::memcpy(text, szText, length);
        std::memcpy(m_inline, text, kInlineSize);
        m_nKind = kInlineText;
    }
    else
    {
        char* pText = new char[length + 1];
        std::memcpy(pText, szText, length + 1);
        m_pHeap = pText;
        m_nKind = kHeapText;
    }
    m_bTextIsValue = textIsValue;
    // The old block is freed last, after the new contents may have been copied out of it.
    delete[] pOld;
}
