/*
 * Keeps a VARIANT that owns its contents. Every constructor starts with VariantInit, so
 * VariantCopy, VariantClear and the destructor never work on uninitialised memory. Moves copy the
 * raw structure and then reinitialise the source, so only one object ever frees the contents. Each
 * typed assignment builds a temporary COleVariant and move-assigns it. Equality requires the same
 * vt and then compares the value that vt selects.
 */
#include "platform/core/COleVariant.h"

#include <cstring>

COleVariant::COleVariant(const VARIANT& v)
{
    // Initialised first so that the copy starts from an empty variant.
    VariantInit(this);
    VariantCopy(this, &v);
}

COleVariant::COleVariant(COleVariant&& v) noexcept
{
    *static_cast<VARIANT*>(this) = v;
    // The source is emptied so that its destructor frees nothing that was handed over.
    VariantInit(&v);
}

COleVariant::COleVariant(const char* text, VARTYPE type)
{
    VariantInit(this);
    SetString(text, type);
}

// Every byte of the text, a NUL inside it too.
COleVariant::COleVariant(const CString& text)
{
    VariantInit(this);
    vt = VT_BSTR;
    // The byte length is passed, so a NUL inside the text is kept, unlike SetString, which gets
    // only the pointer.
    bstrVal = SysAllocStringByteLen(text.str().data(), UINT(text.str().size()));
}

COleVariant::COleVariant(short v, VARTYPE type)
    : COleVariant(LONG(v), type == VT_BOOL ? type : VARTYPE(VT_I2))
{
}

COleVariant::COleVariant(LONG v, VARTYPE type)
{
    VariantInit(this);
    // VT_BOOL turns any nonzero value into VARIANT_TRUE. VT_I2 narrows the value to SHORT. Every
    // other type gives VT_I4.
    if (type == VT_BOOL)
    {
        vt = VT_BOOL;
        boolVal = v ? VARIANT_TRUE : VARIANT_FALSE;
    }
    else if (type == VT_ERROR)
    {
        vt = VT_ERROR;
        scode = v;
    }
    else if (type == VT_I2)
    {
        vt = VT_I2;
        iVal = SHORT(v);
    }
    else
    {
        vt = VT_I4;
        lVal = v;
    }
}

COleVariant::COleVariant(double v, VARTYPE type)
{
    VariantInit(this);
    // Only VT_DATE is kept; every other type gives VT_R8.
    if (type == VT_DATE)
    {
        vt = VT_DATE;
        date = v;
    }
    else
    {
        vt = VT_R8;
        dblVal = v;
    }
}

COleVariant::COleVariant(const COleCurrency& v)
{
    VariantInit(this);
    vt = VT_CY;
    cyVal = v.m_cur;
}

COleVariant::COleVariant(const COleDateTime& v)
{
    VariantInit(this);
    vt = VT_DATE;
    // m_dt is stored whatever the date's status is.
    date = v.m_dt;
}

COleVariant& COleVariant::operator=(const VARIANT& v)
{
    if (&v != this)
        VariantCopy(this, &v);
    return *this;
}

COleVariant& COleVariant::operator=(COleVariant&& v) noexcept
{
    if (&v != this)
    {
        // The old contents are freed before the other variant's are taken over.
        VariantClear(this);
        *static_cast<VARIANT*>(this) = v;
        VariantInit(&v);
    }
    return *this;
}

COleVariant& COleVariant::operator=(const char* text)
{
    SetString(text);
    return *this;
}

COleVariant& COleVariant::operator=(BYTE v)
{
    // Builds a temporary and moves it in, freeing the old contents.
    return *this = COleVariant(v);
}
COleVariant& COleVariant::operator=(short v)
{
    return *this = COleVariant(v);
}
COleVariant& COleVariant::operator=(LONG v)
{
    return *this = COleVariant(v);
}
COleVariant& COleVariant::operator=(float v)
{
    return *this = COleVariant(v);
}
COleVariant& COleVariant::operator=(double v)
{
    return *this = COleVariant(v);
}
COleVariant& COleVariant::operator=(const COleCurrency& v)
{
    return *this = COleVariant(v);
}
COleVariant& COleVariant::operator=(const COleDateTime& v)
{
    return *this = COleVariant(v);
}

HRESULT COleVariant::ChangeType(VARTYPE type, LPVARIANT src)
{
    // With no src the variant is converted in place.
    return VariantChangeType(this, src ? src : this, 0, type);
}

void COleVariant::SetString(const char* text, VARTYPE)
{
    VariantClear(this);
    vt = VT_BSTR;
    // The type argument is ignored: the result is always VT_BSTR, and a null text gives empty
    // text.
    bstrVal = SysAllocString(text ? text : "");
}

void COleVariant::Attach(VARIANT& v)
{
    VariantClear(this);
    *static_cast<VARIANT*>(this) = v;
    VariantInit(&v);
}

VARIANT COleVariant::Detach()
{
    // The caller now owns the returned contents, and this object is left empty.
    VARIANT v = *this;
    VariantInit(this);
    return v;
}

bool COleVariant::operator==(const VARIANT& v) const
{
    // Equal values of different types, such as VT_I2 5 and VT_I4 5, are unequal.
    if (vt != v.vt)
        return false;
    switch (vt)
    {
    case VT_EMPTY:
    case VT_NULL:
        return true;
    case VT_I2:
        return iVal == v.iVal;
    case VT_I4:
        return lVal == v.lVal;
    case VT_UI1:
        return bVal == v.bVal;
    case VT_R4:
        return fltVal == v.fltVal;
    case VT_R8:
        return dblVal == v.dblVal;
    case VT_DATE:
        return date == v.date;
    case VT_CY:
        return cyVal.int64 == v.cyVal.int64;
    case VT_BOOL:
        return boolVal == v.boolVal;
    case VT_ERROR:
        return scode == v.scode;
    case VT_BSTR:
        // Byte lengths are compared first; a null BSTR is compared as empty text.
        return SysStringByteLen(bstrVal) == SysStringByteLen(v.bstrVal) &&
               std::memcmp(bstrVal ? bstrVal : "", v.bstrVal ? v.bstrVal : "", SysStringByteLen(bstrVal)) ==
                   0;
    default:
        // Every other type compares the first 8 bytes of the value union as raw bytes.
        return std::memcmp(&byref, &v.byref, sizeof(LONGLONG)) == 0;
    }
}
