/*
 * Append flattens each Value into a fixed-size Entry and appends its text to texts_, keeping the
 * text's start offset in integer; Get rebuilds the Value from them. For example, texts "ab" and
 * "xyz" start at offsets 0 and 2.
 */
#include "platform/dao/ValueColumn.h"

namespace jet
{

void ValueColumn::Reserve(std::size_t count)
{
    entries_.reserve(count);
}

void ValueColumn::Append(const Value& value)
{
    Entry entry;
    entry.kind = static_cast<std::uint8_t>(value.kind);
    entry.number = value.number;
    entry.boolean = value.boolean;
    // For Text this is overwritten by the offset below, so Get gives text values a currency of 0.
    entry.integer = value.currency;
    if (value.kind == Value::Kind::Text)
    {
        entry.integer = static_cast<std::int64_t>(texts_.size());
        entry.textSize = static_cast<std::uint32_t>(value.text.size());
        texts_ += value.text;
    }
    entries_.push_back(entry);
}

void ValueColumn::Get(std::size_t index, Value& value) const
{
    const Entry& entry = entries_[index];
    value.kind = static_cast<Value::Kind>(entry.kind);
    value.number = entry.number;
    value.boolean = entry.boolean;
    value.currency = value.kind == Value::Kind::Text ? 0 : entry.integer;
    if (value.kind == Value::Kind::Text)
        value.text.assign(texts_, static_cast<std::size_t>(entry.integer), entry.textSize);
    else
        value.text.clear();
}

} // namespace jet
